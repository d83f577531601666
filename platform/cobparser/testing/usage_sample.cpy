      * Every USAGE and PICTURE form that both parsers take, for the
      * comparison with the GnuCOBOL compiler.
       01  USAGE-SAMPLE.
           05  BIN-HALF           PIC S9(4) COMP.
           05  BIN-FULL           PIC 9(9) BINARY.
           05  BIN-DOUBLE         PIC S9(18) COMP-4.
           05  BIN-NATIVE         PIC S9(9) COMP-5.
           05  BIN-SCALED         PIC S9(3)V9(4) COMPUTATIONAL.
           05  PACKED-ODD         PIC S9(5)V99 COMP-3.
           05  PACKED-EVEN        PIC 9(6) PACKED-DECIMAL.
           05  PACKED-WIDE        PIC S9(18) COMPUTATIONAL-3.
           05  FLOAT-SINGLE       COMP-1.
           05  FLOAT-DOUBLE       USAGE IS COMP-2.
           05  TEXT-X             PIC X(17).
           05  TEXT-A             PIC A(3).
           05  TEXT-MIXED         PIC XX99XX.
           05  ZONED              PIC S9(7)V99.
           05  ZONED-LEAD         PIC S9(5) SIGN LEADING SEPARATE.
           05  ZONED-TRAIL        PIC S9(3)V9 SIGN IS TRAILING
                                  SEPARATE CHARACTER.
           05  EDIT-AMOUNT        PIC -ZZZ,ZZZ,ZZZ.ZZ.
           05  EDIT-CREDIT        PIC ZZ9.99CR.
           05  EDIT-DEBIT         PIC $***,**9.99DB.
           05  EDIT-DATE          PIC 99/99/99.
           05  EDIT-INSERT        PIC XXBXX0/.
           05  EDIT-FLOAT-SIGN    PIC ++++9.
           05  SCALED-LEFT        PIC SVPP99.
           05  SCALED-RIGHT       PIC 999PP.
           05  AN-INDEX           USAGE INDEX.
           05  PACKED-GROUP       COMP-3.
               10  PG-A           PIC S9(5).
               10  PG-B           PIC S9(2).
           05  SIGN-GROUP         SIGN LEADING SEPARATE.
               10  SG-A           PIC S9(3).
           05  TABLE-GROUP        OCCURS 4 TIMES.
               10  TG-CODE        PIC X(3).
               10  TG-AMOUNT      PIC S9(5)V99 COMP-3 OCCURS 2.
           05  TABLE-ALT          REDEFINES TABLE-GROUP PIC X(40).
           05  LAST-ONE           PIC X.
