# Makes the catalogue template from the sources, the desktop entry and the AppStream metadata, and
# compares it with po/kelyorvin.pot, leaving out the date of making.
#   cmake -DSOURCE_DIR=<repository> -DWORK_DIR=<build folder> -DMODE=update -P UpdatePot.cmake
#     writes po/kelyorvin.pot when a message changed (the build does this);
#   ... -DMODE=check ...  fails, naming the fix, when po/kelyorvin.pot is stale (a test does this).
# kytool is left out: it is a maker's tool and speaks English.
cmake_minimum_required(VERSION 3.25)

set(game_folders model platform puzzle resources shaped shell skinbutton skins solver)
set(sources)
foreach(folder ${game_folders})
  file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND sources ${found})
endforeach()
list(SORT sources)

set(pot ${SOURCE_DIR}/po/kelyorvin.pot)
set(made ${WORK_DIR}/kelyorvin.pot)
file(MAKE_DIRECTORY ${WORK_DIR})
set(common --package-name=kelyorvin --msgid-bugs-address=kelyorvin@example.org --add-location=file
    --sort-by-file --from-code=UTF-8)
execute_process(
  COMMAND xgettext ${common} --language=C++ --keyword=_ --keyword=N_ --keyword=ngettext:1,2
          --add-comments=TRANSLATORS: -o ${made} ${sources}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext could not read the sources")
endif()
# The desktop entry and the AppStream metadata join the same catalogue.
execute_process(
  COMMAND xgettext ${common} --join-existing -o ${made} packaging/org.example.kelyorvin.desktop
          packaging/org.example.kelyorvin.metainfo.xml
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "xgettext could not read the desktop entry and the AppStream metadata")
endif()

function(read_without_date path out)
  set(text "")
  if(EXISTS ${path})
    file(READ ${path} text)
    string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
read_without_date(${made} new_text)
read_without_date(${pot} old_text)
if(new_text STREQUAL old_text)
  return()
endif()
if(MODE STREQUAL "check")
  message(FATAL_ERROR "po/kelyorvin.pot is stale: a message changed in the sources. Run `make build` "
                      "(or build the target ky_pot), then bring the .po files up to date with msgmerge.")
endif()
file(COPY_FILE ${made} ${pot})
message(STATUS "Refreshed po/kelyorvin.pot")
