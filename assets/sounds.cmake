# Every sound of assets/manifest/sounds.tsv, one build step each, made by tools/soundgen/soundgen.sh.
include(${CMAKE_SOURCE_DIR}/tools/soundgen/AssetRows.cmake)

find_program(VELMORA_BASH bash REQUIRED)
foreach(tool espeak-ng sox soxi lame)
  find_program(VELMORA_HAVE_${tool} ${tool})
  if(NOT VELMORA_HAVE_${tool})
    message(WARNING "${tool} is missing, sounds will not build; run scripts/bootstrap.sh")
  endif()
endforeach()

set(sound_generator ${CMAKE_SOURCE_DIR}/tools/soundgen/soundgen.sh)
velmora_manifest_rows(${CMAKE_CURRENT_SOURCE_DIR}/manifest/sounds.tsv sound_rows)
file(MAKE_DIRECTORY ${VELMORA_ASSET_DIR})
set(sound_outputs)
foreach(row IN LISTS sound_rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 name)
  velmora_row_stamp(sounds "${name}" "${row}\n" stamp)
  set(out ${VELMORA_ASSET_DIR}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${VELMORA_BASH} ${sound_generator} ${stamp} ${out}
    DEPENDS ${stamp} ${sound_generator}
    COMMENT "Sound ${name}" VERBATIM)
  list(APPEND sound_outputs ${out})
endforeach()
add_custom_target(assets_sounds ALL DEPENDS ${sound_outputs})
add_dependencies(assets assets_sounds)
