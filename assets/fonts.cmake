# Fonts shipped next to the assets, copied from the Debian font packages under their own file names.
set(font_sources
  liberation2/LiberationSans-Regular.ttf
  liberation2/LiberationSans-Bold.ttf
  wqy/wqy-microhei.ttc)
foreach(script Arabic Hebrew Devanagari Bengali Gurmukhi Tamil Telugu Kannada Georgian Thai)
  list(APPEND font_sources noto/NotoSans${script}-Regular.ttf noto/NotoSans${script}-Bold.ttf)
endforeach()

file(MAKE_DIRECTORY ${VELMORA_ASSET_DIR}/fonts)
set(font_outputs)
foreach(rel IN LISTS font_sources)
  set(src /usr/share/fonts/truetype/${rel})
  get_filename_component(file ${rel} NAME)
  set(out ${VELMORA_ASSET_DIR}/fonts/${file})
  if(NOT EXISTS ${src})
    message(WARNING "font ${src} is missing; run scripts/bootstrap.sh")
    continue()
  endif()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
    DEPENDS ${src}
    COMMENT "Font ${file}" VERBATIM)
  list(APPEND font_outputs ${out})
endforeach()
add_custom_target(assets_fonts ALL DEPENDS ${font_outputs})
add_dependencies(assets assets_fonts)
