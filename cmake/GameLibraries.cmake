# The game's libraries, in the engine's pattern: one static library per layer, lowest first, each
# naming where its files live and the layers it may use. Every layer may use the whole engine; a file
# belongs to the layer with the longest matching path (see cmake/IncludeRules.cmake).
#   host        the platform side the game talks to, and its desktop implementation
#   foundation  app/ without the boot files: globals, design space, host bridge, languages, chooser
#   effects     entry effects, particle bursts, sound and z-order actions
#   screens     main screen, level screen, setting panel, photo capture, the phase frame
#   kit         phases/kit/: machinery two or more phases share
#   phases      phases/<phase>/: one folder per phase, each on its own
#   boot        launch: the runtime, the command line, the application object, the scene list, the splash
#   automation  driver, demo, monkey and bots: linked by the binary and the tests only
#   velmora     the binary (app/main.cpp)
set(GAME_LAYERS host foundation effects screens kit phases boot automation velmora)
set(GAME_PATHS_host host/)
set(GAME_PATHS_foundation app/)
set(GAME_PATHS_effects effects/)
set(GAME_PATHS_screens screens/)
set(GAME_PATHS_kit phases/kit/)
set(GAME_PATHS_phases phases/)
set(GAME_PATHS_boot app/GameRuntime. app/AppDelegate. app/SceneList. app/SplashScreen. app/CommandLine.)
set(GAME_PATHS_automation app/automation/)
set(GAME_PATHS_velmora app/main.cpp)
set(GAME_USES_host)
set(GAME_USES_foundation host)
set(GAME_USES_effects host foundation)
set(GAME_USES_screens host foundation effects)
set(GAME_USES_kit host foundation effects screens)
set(GAME_USES_phases host foundation effects screens kit)
set(GAME_USES_boot host foundation effects screens kit phases)
set(GAME_USES_automation host foundation effects screens kit phases boot)
set(GAME_USES_velmora host foundation effects screens kit phases boot automation)
set(GAME_SEPARATE_phases ON)
set(GAME_SDL_host ON)

include(${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake)
set(game_engine_rows ${RULE_ROWS})
foreach(layer ${GAME_LAYERS})
  if(layer STREQUAL "velmora")
    set(row velmora)
  else()
    set(row velmora_${layer})
  endif()
  set(GAME_ROW_${layer} ${row})
  list(APPEND RULE_ROWS ${row})
  set(RULE_PATHS_${row} ${GAME_PATHS_${layer}})
  set(RULE_SEPARATE_${row} ${GAME_SEPARATE_${layer}})
  set(RULE_SDL_${row} ${GAME_SDL_${layer}})
  set(RULE_USES_${row} ${game_engine_rows})
  foreach(used ${GAME_USES_${layer}})
    list(APPEND RULE_USES_${row} velmora_${used})
  endforeach()
endforeach()

# Each source goes to the layer whose path fits it best.
set(game_top_folders app effects screens phases host)
foreach(top ${game_top_folders})
  file(GLOB_RECURSE top_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${top}/*.cpp)
  foreach(source ${top_sources})
    velmora_row_of(${source} row)
    list(APPEND GAME_SOURCES_${row} ${CMAKE_SOURCE_DIR}/${source})
  endforeach()
endforeach()

foreach(layer ${GAME_LAYERS})
  set(row ${GAME_ROW_${layer}})
  if(layer STREQUAL "velmora")
    add_executable(velmora ${GAME_SOURCES_velmora})
    set_target_properties(velmora PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
    set(scope PRIVATE)
  elseif(GAME_SOURCES_${row})
    add_library(${row} STATIC ${GAME_SOURCES_${row}})
    set(scope PUBLIC)
  else()
    add_library(${row} INTERFACE) # a layer whose folder has no sources yet
    set(scope INTERFACE)
  endif()
  target_include_directories(${row} ${scope} ${CMAKE_SOURCE_DIR})
  target_link_libraries(${row} ${scope} velmora_engine)
  foreach(used ${GAME_USES_${layer}})
    target_link_libraries(${row} ${scope} velmora_${used})
  endforeach()
endforeach()
target_compile_definitions(velmora_boot PRIVATE VELMORA_DEFAULT_ASSET_DIR="${VELMORA_ASSET_DIR}")

# What the benchmarks and the asset tests link: every game layer but automation.
add_library(velmora_game INTERFACE)
target_link_libraries(velmora_game INTERFACE velmora_boot)

velmora_write_rules(${CMAKE_BINARY_DIR}/IncludeRules.cmake)
