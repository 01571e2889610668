# The font of the A4 sale invoice, Roboto from Debian's fonts-roboto-unhinted (scripts/setup
# installs it), compiled into the resources so the invoice looks the same on every machine.
#
#   :/assets/fonts/ofont_Roboto.ttf
set(KAVSAR_INVOICE_FONT
  /usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf
  CACHE FILEPATH "The invoice font (fonts-roboto-unhinted)")

function(kavsar_add_invoice_font target)
  if(NOT EXISTS ${KAVSAR_INVOICE_FONT})
    message(FATAL_ERROR "${KAVSAR_INVOICE_FONT} is missing: run scripts/setup (fonts-roboto-unhinted)")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KAVSAR_INVOICE_FONT})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/invoice_font)
  configure_file(${KAVSAR_INVOICE_FONT} ${out}/ofont_Roboto.ttf COPYONLY)
  file(CONFIGURE OUTPUT ${out}/invoice_font.qrc CONTENT [[<!DOCTYPE RCC>
<RCC version="1.0">
  <qresource prefix="/assets/fonts">
    <file>ofont_Roboto.ttf</file>
  </qresource>
</RCC>
]] @ONLY)
  target_sources(${target} PRIVATE ${out}/invoice_font.qrc)
endfunction()
