# The include check finds each kind of wrong include, and passes the right ones, in a small tree it
# writes from the table below and checks against the build's own rules.
#   cmake -DRULES=<build>/IncludeRules.cmake -DWORK_DIR=<empty folder> -P tests/layering/IncludeCheckTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${RULES})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/IncludeRules.cmake)

# file | included | what the check says ("" : nothing)
set(cases
  "screens/Panel.cpp|\"phases/dressup/Phase3_Dressup.h\"|velmora_screens may not use"
  "effects/Burst.cpp|\"screens/Main_Screen.h\"|velmora_effects may not use"
  "engine/core/Node.cpp|\"app/Globals.h\"|ve_core may not use"
  "engine/core/Timer.cpp|\"engine/render/Canvas.h\"|ve_core may not use"
  "engine/render/Canvas.cpp|\"engine/core/Node.h\"|"
  "host/Desk.cpp|\"app/Globals.h\"|velmora_host may not use"
  "app/Languages.cpp|\"app/GameRuntime.h\"|velmora_foundation may not use"
  "app/GameRuntime.cpp|\"app/automation/AutomationMain.h\"|velmora_boot may not use"
  "app/main.cpp|\"app/automation/AutomationMain.h\"|"
  "app/automation/bots/Bot.cpp|\"phases/dressup/Phase3_Dressup.h\"|"
  "phases/kit/Flyer.cpp|\"phases/dressup/Phase3_Dressup.h\"|velmora_kit may not use"
  "phases/makeup/Tools.cpp|\"phases/dressup/DressupCatalogue.h\"|a sibling of makeup/"
  "phases/makeup/Rig.cpp|\"phases/kit/CharacterRig.h\"|"
  "phases/makeup/Rig.h|\"phases/makeup/MakeupCatalogue.h\"|"
  "screens/Frame.h|\"effects/EntryEffects.h\"|"
  "screens/Setting.cpp|\"Panel.h\"|not a path from the source root"
  "screens/Shot.cpp|<SDL2/SDL.h>|velmora_screens does not talk to SDL"
  "engine/render/Texture.cpp|<SDL2/SDL.h>|"
  "engine/data/Store.cpp|<SDL2/SDL.h>|ve_data does not talk to SDL"
  "app/Globals.cpp|<string>|"
)

file(REMOVE_RECURSE ${WORK_DIR})
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(GET fields 1 included)
  file(WRITE ${WORK_DIR}/${path} "// fixture\n#include ${included}\n")
endforeach()

velmora_include_violations(${WORK_DIR} found checked)
set(failures 0)
foreach(case ${cases})
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(LENGTH fields field_count)
  set(expected "")
  if(field_count GREATER 2)
    list(GET fields 2 expected)
  endif()
  set(said "")
  foreach(line ${found})
    string(FIND "${line}" "${path}:" at)
    if(at EQUAL 0)
      set(said "${line}")
    endif()
  endforeach()
  if(expected STREQUAL "" AND NOT said STREQUAL "")
    message("${path}: expected no complaint, got \"${said}\"")
    math(EXPR failures "${failures} + 1")
  elseif(NOT expected STREQUAL "")
    string(FIND "${said}" "${expected}" at)
    if(at EQUAL -1)
      message("${path}: expected \"${expected}\", got \"${said}\"")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
list(LENGTH cases case_count)
if(NOT checked EQUAL case_count)
  message("read ${checked} files of ${case_count}")
  math(EXPR failures "${failures} + 1")
endif()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) of the include check went wrong")
endif()
