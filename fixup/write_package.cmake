# Writes the package's bind file and the matching program-ID header from the
# section list. The consistency token is taken from the section list, so a
# changed package gets a new token and an old bind file no longer matches.
#   cmake -DSECTIONS=<file> -DBIND_FILE=<out .bnd> -DHEADER=<out .h> -P write_package.cmake
set(package "KT50317")
set(creator "SYSKZR")

file(READ "${SECTIONS}" section_text)
string(SHA256 digest "${package}\n${creator}\n${section_text}")
string(SUBSTRING "${digest}" 0 16 token)
string(TOUPPER "${token}" token)

set(bind "ZELBIND 1\nPACKAGE ${package}\nCREATOR ${creator}\nTOKEN ${token}\n")
string(REPLACE "\n" ";" lines "${section_text}")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  if(line MATCHES "^SECTION ")
    string(APPEND bind "${line}\n")
  endif()
endforeach()
string(APPEND bind "END\n")
file(WRITE "${BIND_FILE}.tmp" "${bind}")
file(RENAME "${BIND_FILE}.tmp" "${BIND_FILE}")

# Program-ID record: eye-catcher, creator and package name blank-padded to 8,
# then the 16-character token: 40 characters.
string(LENGTH "${creator}" n)
math(EXPR pad "8 - ${n}")
string(REPEAT " " ${pad} creator_pad)
string(LENGTH "${package}" n)
math(EXPR pad "8 - ${n}")
string(REPEAT " " ${pad} package_pad)
set(record "SQLAPGID${creator}${creator_pad}${package}${package_pad}${token}")
file(WRITE "${HEADER}"
  "// Written by the build together with ${package}.bnd; do not edit.\n"
  "#pragma once\n"
  "#define KT50317_PROGRAM_ID \"${record}\"\n")
