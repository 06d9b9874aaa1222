# Every language of po/LINGUAS translates every message of po/kelyorvin.pot, none fuzzy or empty, and
# msgfmt --check finds nothing wrong; po/LINGUAS names every .po file there is.
#   cmake -DPO_DIR=<repository>/po -P CheckCatalogues.cmake
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${PO_DIR}/LINGUAS languages REGEX "^[^#]")
file(GLOB po_files RELATIVE ${PO_DIR} ${PO_DIR}/*.po)
set(failures "")
foreach(file ${po_files})
  string(REGEX REPLACE "\\.po$" "" language ${file})
  if(NOT language IN_LIST languages)
    string(APPEND failures "${file} is not listed in po/LINGUAS\n")
  endif()
endforeach()
foreach(language ${languages})
  set(po ${PO_DIR}/${language}.po)
  if(NOT EXISTS ${po})
    string(APPEND failures "po/LINGUAS lists ${language}, but there is no po/${language}.po\n")
    continue()
  endif()
  execute_process(COMMAND msgfmt --check --statistics -o /dev/null ${po}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE statistics)
  if(failed)
    string(APPEND failures "${language}: msgfmt --check fails:\n${statistics}")
  elseif(statistics MATCHES "fuzzy|untranslated")
    string(APPEND failures "${language}: ${statistics}")
  endif()
  # Every message of the template, translated (msgcmp counts fuzzy and empty ones as missing).
  execute_process(COMMAND msgcmp ${po} ${PO_DIR}/kelyorvin.pot RESULT_VARIABLE failed ERROR_VARIABLE missing)
  if(failed)
    string(APPEND failures "${language}: not every message of po/kelyorvin.pot is translated "
                           "(msgmerge --update po/${language}.po po/kelyorvin.pot, then translate):\n${missing}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH languages count)
message(STATUS "${count} languages, every message translated")
