# Every particle description of assets/manifest/particles.tsv, one build step each.
include(${CMAKE_SOURCE_DIR}/tools/soundgen/AssetRows.cmake)

set(particle_generator ${CMAKE_CURRENT_SOURCE_DIR}/particles/ParticlePlist.cmake)
velmora_manifest_rows(${CMAKE_CURRENT_SOURCE_DIR}/manifest/particles.tsv particle_rows)
file(MAKE_DIRECTORY ${VELMORA_ASSET_DIR})
set(particle_outputs)
foreach(row IN LISTS particle_rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 0 name)
  velmora_row_stamp(particles "${name}" "${row}\n" stamp)
  set(out ${VELMORA_ASSET_DIR}/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DROW=${stamp} -DOUT=${out} -P ${particle_generator}
    DEPENDS ${stamp} ${particle_generator} ${CMAKE_CURRENT_SOURCE_DIR}/PlistFile.cmake
    COMMENT "Particle description ${name}" VERBATIM)
  list(APPEND particle_outputs ${out})
endforeach()
add_custom_target(assets_particles ALL DEPENDS ${particle_outputs})
add_dependencies(assets assets_particles)
