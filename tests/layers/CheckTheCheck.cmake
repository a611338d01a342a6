# Runs the layer check on the small tree in fixture/, which has one wrong
# arrow of every kind, and expects each to be told and nothing else.
set(fixture ${CMAKE_CURRENT_LIST_DIR}/fixture)
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMH_LAYERS_DATA=${fixture}/targets.cmake -DMH_SOURCE_DIR=${fixture}
          -DMH_LAYER_TABLE=${fixture}/LayerTable.cmake -DMH_KNOWN_VIOLATIONS_FILE=${fixture}/KnownViolations.cmake
          -P ${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
string(REGEX REPLACE "[ \t\r\n]+" " " flat "${out}")
set(expected
  "Layer check failed (11)"
  "Known violations still to go (2)"
  "lib_base links Qt6::Widgets (through lib_top), but it is to stay free of widgets"
  "src/base/Base.cpp (lib_base) includes \"top/Top.h\" of lib_top, against the layers: lib_base may use nothing of ours"
  "src/base/Base.cpp (lib_base) includes \"Box.h\": lib_base shows no boxes"
  "src/base/Base.cpp (lib_base) includes <QtWidgets/QWidget>, but lib_base is to stay free of widgets"
  "src/base/Base.cpp (lib_base) includes \"stray/Stray.h\": src/stray/Stray.h belongs to no library"
  "src/top/Top.cpp (lib_top) includes \"side/Side.h\" of lib_side, which lib_top does not link"
  "src/side/Helper.cpp (lib_side) includes \"Side.h\", an arrow up inside lib_side: only Side*.cpp SideParts.h may include it"
  "\"lib_base Gone.cpp -> top/Top.h\" in KnownViolations.cmake no longer occurs"
  "lib_extra (${fixture}/src/extra) has no row in LayerTable.cmake"
  "lib_side links PkgConfig::ENGINE, which only lib_base may link"
  "src/side/SideParts.cpp (lib_side) includes <engine.h>, which only lib_base may include"
  "known: lib_base links lib_top, against the layers"
  "known: src/base/Base2.cpp (lib_base) includes \"Top.h\" of lib_top, against the layers")
set(missing "")
foreach(line ${expected})
  string(FIND "${flat}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND missing "\n  ${line}")
  endif()
endforeach()
if(result EQUAL 0 OR missing)
  message(FATAL_ERROR "The layer check did not tell what it should (exit ${result}); missing:${missing}\n"
                      "Its output:\n${out}")
endif()
