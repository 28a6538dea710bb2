# Compiles help.chm from the help pages; the build runs it as
#   cmake -DSOURCE=<docs/help> -DWORK=<folder> -DCHMCMD=<chmcmd> -DICONV=<iconv>
#         -DENCODING=<encoding> -DOUTPUT=<help.chm> -P compile_help.cmake
#
# CHM viewers read the texts of a CHM file in the code page of its language,
# Chinese (PRC): GBK (code page 936). xchm and kchmviewer read the title
# (help.hhp) and the contents list (toc.hhc) so, and kchmviewer reads the
# pages so too, whatever charset they declare. The sources are UTF-8; every
# one of them goes into the CHM file converted to ENCODING: toc.hhc must
# declare that encoding, and each page, which declares charset=utf-8 for the
# browser (the help/ copy), declares ENCODING inside the CHM file. A
# character that ENCODING lacks stops the build, naming the file, the line
# and the character, instead of reaching the viewer as a wrong one.
foreach(var SOURCE WORK CHMCMD ICONV ENCODING OUTPUT)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "compile_help.cmake: ${var} is not set")
  endif()
endforeach()

# The charset a file declares, upper case ("" when none).
function(declared_charset file out)
  file(READ ${file} text)
  if(text MATCHES "charset=([A-Za-z0-9_-]+)")
    string(TOUPPER "${CMAKE_MATCH_1}" charset)
  else()
    set(charset "")
  endif()
  set(${out} "${charset}" PARENT_SCOPE)
endfunction()

# Converts `from` (UTF-8) to ENCODING into `to`; `shown` is the source file
# the messages name.
function(convert from to shown)
  execute_process(COMMAND ${ICONV} -f UTF-8 -t ${ENCODING} ${from}
                  OUTPUT_FILE ${to}
                  ERROR_VARIABLE iconv_error
                  RESULT_VARIABLE iconv_result)
  if(iconv_result EQUAL 0)
    return()
  endif()
  string(STRIP "${iconv_error}" iconv_error)
  set(where "")
  # iconv names the byte where it stopped: give its line and character.
  if(iconv_error MATCHES "position ([0-9]+)")
    set(offset ${CMAKE_MATCH_1})
    set(line 1)
    if(offset GREATER 0)
      # Counted on the bytes: read as text, a line cut short by the limit
      # comes back with a line end of its own.
      file(READ ${from} before LIMIT ${offset} HEX)
      string(REGEX MATCHALL ".." bytes "${before}")
      list(FILTER bytes INCLUDE REGEX "^0a$")
      list(LENGTH bytes count)
      math(EXPR line "${count} + 1")
    endif()
    file(READ ${from} lead OFFSET ${offset} LIMIT 1 HEX)
    math(EXPR lead "0x${lead}")
    set(length 1)
    if(lead GREATER_EQUAL 240)
      set(length 4)
    elseif(lead GREATER_EQUAL 224)
      set(length 3)
    elseif(lead GREATER_EQUAL 192)
      set(length 2)
    endif()
    file(READ ${from} character OFFSET ${offset} LIMIT ${length})
    string(STRIP "${character}" character)
    set(where " at line ${line}, \"${character}\"")
  endif()
  message(FATAL_ERROR "${shown} has a character that ${ENCODING} lacks, or is not UTF-8${where} "
                      "(iconv: ${iconv_error}). CHM viewers would show it wrong: write it otherwise.")
endfunction()

string(TOUPPER "${ENCODING}" wanted)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${WORK})

# The contents list declares the encoding it is converted to.
declared_charset(${SOURCE}/toc.hhc declared)
if(NOT declared STREQUAL wanted)
  message(FATAL_ERROR "${SOURCE}/toc.hhc declares charset=${declared}, but the build converts it to "
                      "${ENCODING}: declare charset=${ENCODING}")
endif()
foreach(name toc.hhc help.hhp)
  convert(${SOURCE}/${name} ${WORK}/${name} ${SOURCE}/${name})
endforeach()

# The pages declare UTF-8 for the browser; inside the CHM file they declare
# the encoding they are converted to.
file(GLOB pages RELATIVE ${SOURCE} ${SOURCE}/*.html)
foreach(name IN LISTS pages)
  declared_charset(${SOURCE}/${name} declared)
  if(NOT declared STREQUAL "UTF-8")
    message(FATAL_ERROR "${SOURCE}/${name} declares charset=${declared}: the pages are UTF-8 and declare "
                        "charset=utf-8")
  endif()
  file(READ ${SOURCE}/${name} page)
  string(REGEX REPLACE "charset=[A-Za-z0-9_-]+" "charset=${ENCODING}" page "${page}")
  file(WRITE ${WORK}/${name}.utf8 "${page}")
  convert(${WORK}/${name}.utf8 ${WORK}/${name} ${SOURCE}/${name})
  file(REMOVE ${WORK}/${name}.utf8)
endforeach()

execute_process(COMMAND ${CHMCMD} --no-html-scan --verbosity 0 help.hhp
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE chm_result)
if(NOT chm_result EQUAL 0 OR NOT EXISTS ${WORK}/help.chm)
  message(FATAL_ERROR "chmcmd could not compile ${WORK}/help.hhp")
endif()
file(COPY_FILE ${WORK}/help.chm ${OUTPUT})
