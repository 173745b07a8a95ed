# cmake -DMODE=sisters|names -DSOURCE=languages.tsv -DOUT=file.plist -P LanguagePlist.cmake
# Writes one of the two language property lists from the language table.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${SOURCE} lines ENCODING UTF-8)
set(count 0)
foreach(key code name ostra melindra pandrisk)
  set(col_${key} "")
endforeach()
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
    continue()
  endif()
  string(REPLACE "&" "&amp;" line "${line}")
  string(REPLACE "<" "&lt;" line "${line}")
  string(REPLACE ">" "&gt;" line "${line}")
  string(REPLACE "\t" ";" fields "${line}")
  list(LENGTH fields n)
  if(NOT n EQUAL 6)
    message(FATAL_ERROR "${SOURCE}: expected 6 columns, got ${n}: ${line}")
  endif()
  list(GET fields 0 id)
  if(NOT id EQUAL count)
    message(FATAL_ERROR "${SOURCE}: row for id ${id} found where id ${count} belongs")
  endif()
  set(i 1)
  foreach(key code name ostra melindra pandrisk)
    list(GET fields ${i} value)
    string(APPEND col_${key} "\t\t<string>${value}</string>\n")
    math(EXPR i "${i} + 1")
  endforeach()
  math(EXPR count "${count} + 1")
endforeach()

if(MODE STREQUAL "sisters")
  set(pairs "Ostra;ostra;Melindra;melindra;Pandrisk;pandrisk")
elseif(MODE STREQUAL "names")
  set(pairs "Name;name;LanguageCode;code")
else()
  message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()

set(body "")
list(LENGTH pairs npairs)
math(EXPR last "${npairs} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET pairs ${i} key)
  list(GET pairs ${j} column)
  string(APPEND body "\t<key>${key}</key>\n\t<array>\n${col_${column}}\t</array>\n")
endforeach()

file(WRITE ${OUT}.tmp "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
${body}</dict>
</plist>
")
file(RENAME ${OUT}.tmp ${OUT})
