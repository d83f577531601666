      * SYNCHRONIZED items and USAGE forms for the comparison of the
      * layout with the GnuCOBOL compiler. Each record but the first
      * holds one way in which the two lay items out differently.
       01  SYNC-AGREE.
           05  SA-BYTE-1          PIC X.
           05  SA-HALF            PIC S9(4) COMP SYNC.
           05  SA-BYTE-2          PIC X.
           05  SA-FULL            PIC S9(9) BINARY SYNCHRONIZED.
           05  SA-BYTE-3          PIC X.
           05  SA-DOUBLE          PIC S9(18) COMP SYNC.
           05  SA-BYTE-4          PIC X.
           05  SA-SHORT-FLOAT     COMP-1 SYNC.
           05  SA-BYTE-5          PIC X.
           05  SA-LONG-FLOAT      COMP-2 SYNC.
           05  SA-PACKED          PIC S9(3) COMP-3 SYNC.
           05  SA-OUTER.
               10  SA-GROUP.
                   15  SA-G-BYTE  PIC X.
                   15  SA-G-FULL  PIC S9(9) COMP SYNC.
               10  SA-O-BYTE      PIC X.
           05  SA-NEXT            PIC X(3).
           05  SA-DEEP.
               10  SA-D1.
                   15  SA-D2.
                       20  SA-D-BYTE PIC X.
                       20  SA-D-HALF PIC S9(4) COMP SYNC.
           05  SA-TABLE OCCURS 3.
               10  SA-T-BYTE      PIC X.
               10  SA-T-FULL      PIC S9(9) COMP SYNC.
           05  SA-NATIONAL        PIC N(4).
           05  SA-NATIVE-HALF     PIC S9(4) COMP-5.
           05  SA-NATIVE-FULL     PIC S9(9) COMP-5.
           05  SA-LAST            PIC X.
       01  SYNC-FIRST-MEMBER.
           05  SF-BYTE            PIC X.
           05  SF-GROUP.
               10  SF-FULL        PIC S9(9) COMP SYNC.
               10  SF-G-BYTE      PIC X.
           05  SF-LAST            PIC X.
       01  SYNC-IN-TABLE.
           05  ST-BYTE            PIC X.
           05  ST-TABLE OCCURS 3.
               10  ST-T-BYTE      PIC X.
               10  ST-T-FULL      PIC S9(9) COMP SYNC.
       01  SYNC-ON-GROUP.
           05  SG-BYTE            PIC X.
           05  SG-GROUP SYNC.
               10  SG-FULL        PIC S9(9) COMP.
       01  NATIVE-BINARY.
           05  NB-HALF            PIC S9(4) COMP-5.
           05  NB-SHORT           PIC S99 COMP-5.
       01  POINTERS.
           05  PT-BYTE            PIC X.
           05  PT-POINTER         POINTER.
