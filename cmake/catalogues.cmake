# The translations: each po/<language>.po compiled by msgfmt into <build>/locale/<code>.mo, where
# the program and the tests read them (the code is the file's name with "_" as "-": pt_BR.po is
# pt-BR.mo). msgfmt --check refuses a catalogue whose formats or header are wrong.
find_program(LUDO_MSGFMT msgfmt)
if(NOT LUDO_MSGFMT)
  message(FATAL_ERROR "msgfmt not found: install Debian's gettext package")
endif()
set(LUDO_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
file(GLOB LUDO_PO_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/po/*.po)
set(LUDO_CATALOGUES)
foreach(po IN LISTS LUDO_PO_FILES)
  get_filename_component(name ${po} NAME_WE)
  string(REPLACE "_" "-" code ${name})
  set(mo ${LUDO_LOCALE_DIR}/${code}.mo)
  add_custom_command(OUTPUT ${mo} COMMAND ${CMAKE_COMMAND} -E make_directory ${LUDO_LOCALE_DIR}
                     COMMAND ${LUDO_MSGFMT} --check -o ${mo} ${po} DEPENDS ${po} COMMENT "Compiling the ${code} catalogue")
  list(APPEND LUDO_CATALOGUES ${mo})
endforeach()
add_custom_target(ludo_catalogues ALL DEPENDS ${LUDO_CATALOGUES})
