# Helpers shared by the sound, particle, data and font steps of the asset build.
include_guard(GLOBAL)

set(VELMORA_ROW_DIR ${CMAKE_BINARY_DIR}/asset-rows)

# Rows of a tab-separated manifest, as a list of row strings with tabs kept; '#' lines and blanks dropped.
# Semicolons would split the CMake list, so a row that holds one is refused with a message.
function(velmora_manifest_rows file out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(rows)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    if(line MATCHES ";")
      message(WARNING "${file}: row with a semicolon skipped: ${line}")
      continue()
    endif()
    list(APPEND rows "${line}")
  endforeach()
  set(${out_var} "${rows}" PARENT_SCOPE)
endfunction()

# Writes one stamp file per asset holding its row; rewritten only when the row changed, so that
# ninja rebuilds exactly the assets whose rows were edited.
function(velmora_row_stamp kind name content out_var)
  string(MAKE_C_IDENTIFIER "${name}" id)
  set(path ${VELMORA_ROW_DIR}/${kind}/${id}.row)
  get_property(taken GLOBAL PROPERTY VELMORA_ROW_${kind}_${id})
  if(taken AND NOT taken STREQUAL name)
    message(FATAL_ERROR "asset names '${taken}' and '${name}' share the stamp ${id}")
  endif()
  set_property(GLOBAL PROPERTY VELMORA_ROW_${kind}_${id} "${name}")
  set(old "")
  if(EXISTS ${path})
    file(READ ${path} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${path} "${content}")
  endif()
  set(${out_var} ${path} PARENT_SCOPE)
endfunction()
