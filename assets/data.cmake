# The two language property lists, written from assets/lang/languages.tsv by a CMake script.
include(${CMAKE_SOURCE_DIR}/tools/soundgen/AssetRows.cmake)

set(data_generator ${CMAKE_CURRENT_SOURCE_DIR}/lang/LanguagePlist.cmake)
velmora_manifest_rows(${CMAKE_CURRENT_SOURCE_DIR}/manifest/data.tsv data_rows)
file(MAKE_DIRECTORY ${VELMORA_ASSET_DIR})
set(data_outputs)
foreach(row IN LISTS data_rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 1 mode)
  list(GET fields 2 source)
  velmora_row_stamp(data "${name}" "${row}" stamp)
  set(out ${VELMORA_ASSET_DIR}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/${source} -DOUT=${out}
            -P ${data_generator}
    DEPENDS ${stamp} ${data_generator} ${CMAKE_CURRENT_SOURCE_DIR}/PlistFile.cmake ${CMAKE_CURRENT_SOURCE_DIR}/${source}
    COMMENT "Language file ${name}" VERBATIM)
  list(APPEND data_outputs ${out})
endforeach()
add_custom_target(assets_data ALL DEPENDS ${data_outputs})
add_dependencies(assets assets_data)
