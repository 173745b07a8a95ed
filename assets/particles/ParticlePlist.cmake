# cmake -DROW=file.row -DOUT=file.plist -P ParticlePlist.cmake
# Writes one particle description (particle-designer property list) from its manifest row:
# name, texture, then space-separated key=value settings over the defaults below. The shorthands
# startColor, startColorVariance, finishColor, finishColorVariance (r,g,b,a from 0 to 1), gravity and
# sourcePositionVariance (x,y) expand to the designer's own keys.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../PlistFile.cmake)

file(READ ${ROW} row)
string(STRIP "${row}" row)
string(REPLACE "\t" ";" fields "${row}")
list(GET fields 0 name)
list(GET fields 1 texture)
set(settings "")
list(LENGTH fields n)
if(n GREATER 2)
  list(GET fields 2 settings)
endif()

# A small, white, additive, endless fountain; every description changes what its use needs.
set(defaults
  maxParticles=50 emissionRate=50 duration=-1 emitterType=0 positionType=0
  particleLifespan=1 particleLifespanVariance=0
  angle=90 angleVariance=0 speed=100 speedVariance=0
  gravityx=0 gravityy=0 radialAcceleration=0 radialAccelVariance=0
  tangentialAcceleration=0 tangentialAccelVariance=0
  sourcePositionx=0 sourcePositiony=0 sourcePositionVariancex=0 sourcePositionVariancey=0
  startParticleSize=32 startParticleSizeVariance=0 finishParticleSize=-1 finishParticleSizeVariance=0
  rotationStart=0 rotationStartVariance=0 rotationEnd=0 rotationEndVariance=0
  startColorRed=1 startColorGreen=1 startColorBlue=1 startColorAlpha=1
  startColorVarianceRed=0 startColorVarianceGreen=0 startColorVarianceBlue=0 startColorVarianceAlpha=0
  finishColorRed=1 finishColorGreen=1 finishColorBlue=1 finishColorAlpha=0
  finishColorVarianceRed=0 finishColorVarianceGreen=0 finishColorVarianceBlue=0 finishColorVarianceAlpha=0
  maxRadius=100 maxRadiusVariance=0 minRadius=0 rotatePerSecond=0 rotatePerSecondVariance=0
  blendFuncSource=770 blendFuncDestination=1)

set(keys)
function(put key value)
  if(NOT DEFINED value_${key})
    set(keys ${keys} ${key} PARENT_SCOPE)
  endif()
  set(value_${key} "${value}" PARENT_SCOPE)
endfunction()

foreach(item IN LISTS defaults)
  string(REGEX MATCH "^([A-Za-z]+)=(.*)$" _ "${item}")
  put(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
endforeach()

string(REGEX REPLACE "[ ]+" ";" items "${settings}")
foreach(item IN LISTS items)
  if(item STREQUAL "")
    continue()
  endif()
  if(NOT item MATCHES "^([A-Za-z]+)=(.+)$")
    message(FATAL_ERROR "${name}: setting '${item}' is not key=value")
  endif()
  set(key ${CMAKE_MATCH_1})
  string(REPLACE "," ";" parts "${CMAKE_MATCH_2}")
  if(key MATCHES "^(start|finish)Color(Variance)?$")
    list(LENGTH parts np)
    if(NOT np EQUAL 4)
      message(FATAL_ERROR "${name}: ${key} needs r,g,b,a")
    endif()
    set(i 0)
    foreach(channel Red Green Blue Alpha)
      list(GET parts ${i} v)
      put(${key}${channel} ${v})
      math(EXPR i "${i} + 1")
    endforeach()
  elseif(key STREQUAL "gravity" OR key STREQUAL "sourcePositionVariance")
    list(GET parts 0 x)
    list(GET parts 1 y)
    put(${key}x ${x})
    put(${key}y ${y})
  elseif(DEFINED value_${key})
    put(${key} ${parts})
  else()
    message(FATAL_ERROR "${name}: unknown key '${key}'")
  endif()
endforeach()

put(textureFileName "${texture}")
string(REGEX REPLACE "\\.plist$" "" config "${name}")
put(configName "${config}")

list(SORT keys)
set(body "")
foreach(key IN LISTS keys)
  set(v "${value_${key}}")
  if(key MATCHES "^(textureFileName|configName)$")
    string(APPEND body "\t<key>${key}</key>\n\t<string>${v}</string>\n")
  elseif(key MATCHES "^(blendFuncSource|blendFuncDestination|emitterType|maxParticles|positionType)$")
    string(APPEND body "\t<key>${key}</key>\n\t<integer>${v}</integer>\n")
  else()
    string(APPEND body "\t<key>${key}</key>\n\t<real>${v}</real>\n")
  endif()
endforeach()

velmora_write_plist(${OUT} "${body}")
