# Enciphers every <name>.json of a table folder into <output dir>/encry_<name>
# with tablecrypt and the build's key and IV (config/settings.json), under one
# custom target. A new table file is picked up at the next build (CONFIGURE_DEPENDS).
#
#   grimhold_encipher_tables(<target> [ALL] SOURCE_DIR <dir> OUTPUT_DIR <dir>)
# The key and IV come from here; a change to it re-enciphers every table.
get_filename_component(_grimhold_settings_file ${CMAKE_CURRENT_LIST_DIR}/../../config/settings.json ABSOLUTE)

function(grimhold_encipher_tables target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ALL" "SOURCE_DIR;OUTPUT_DIR" "")
  file(GLOB sources CONFIGURE_DEPENDS ${arg_SOURCE_DIR}/*.json)
  set(settings ${_grimhold_settings_file})

  set(outputs)
  foreach(source ${sources})
    get_filename_component(name ${source} NAME_WLE)
    set(output ${arg_OUTPUT_DIR}/encry_${name})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${arg_OUTPUT_DIR}
      COMMAND tablecrypt encrypt --in ${source} --out ${output}
      DEPENDS tablecrypt ${source} ${settings}
      COMMENT "Enciphering table ${name}"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()

  if(arg_ALL)
    add_custom_target(${target} ALL DEPENDS ${outputs})
  else()
    add_custom_target(${target} DEPENDS ${outputs})
  endif()
endfunction()
