# The Material icon font of Debian's fonts-material-design-icons-iconfont (scripts/setup
# installs it) is compiled into the resources with its table of glyph names, so every build,
# the Windows one too, draws icons by name without the font being on the machine.
#
#   :/fonts/MaterialIcons-Regular.ttf   the font, stored as it is: the first window reads it, and
#                                        unpacking it would cost that window a millisecond and more
#   :/fonts/material_icons.codepoints   one "name codepoint" pair a line (codepoint in hex)
set(KAVSAR_MATERIAL_ICONS_FONT
  /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
  CACHE FILEPATH "The Material icon font (fonts-material-design-icons-iconfont)")
set(KAVSAR_MATERIAL_ICONS_NAMES
  /usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss
  CACHE FILEPATH "The font's name-to-codepoint map (fonts-material-design-icons-iconfont)")

function(kavsar_add_material_icons target)
  foreach(input ${KAVSAR_MATERIAL_ICONS_FONT} ${KAVSAR_MATERIAL_ICONS_NAMES})
    if(NOT EXISTS ${input})
      message(FATAL_ERROR "${input} is missing: run scripts/setup (fonts-material-design-icons-iconfont)")
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${KAVSAR_MATERIAL_ICONS_FONT} ${KAVSAR_MATERIAL_ICONS_NAMES})

  set(out ${CMAKE_CURRENT_BINARY_DIR}/material_icons)
  file(STRINGS ${KAVSAR_MATERIAL_ICONS_NAMES} lines REGEX "^[ \t]*\"[a-z0-9_]+\": [0-9a-f]+,?[ \t]*$")
  list(LENGTH lines count)
  if(count LESS 1000)
    message(FATAL_ERROR "${KAVSAR_MATERIAL_ICONS_NAMES} holds only ${count} icon names")
  endif()
  set(table "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*\"([a-z0-9_]+)\": ([0-9a-f]+).*$" "\\1 \\2" pair "${line}")
    string(APPEND table "${pair}\n")
  endforeach()
  # Written only when it changed, so a new configure does not recompile the resources.
  file(CONFIGURE OUTPUT ${out}/material_icons.codepoints CONTENT "${table}" @ONLY)
  configure_file(${KAVSAR_MATERIAL_ICONS_FONT} ${out}/MaterialIcons-Regular.ttf COPYONLY)
  file(CONFIGURE OUTPUT ${out}/material_icons.qrc CONTENT [[<!DOCTYPE RCC>
<RCC version="1.0">
  <qresource prefix="/fonts">
    <file compression-algorithm="none">MaterialIcons-Regular.ttf</file>
    <file>material_icons.codepoints</file>
  </qresource>
</RCC>
]] @ONLY)
  target_sources(${target} PRIVATE ${out}/material_icons.qrc)
endfunction()
