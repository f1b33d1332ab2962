# fundara_resources(<target> [FUNCTION <name>] <files...>): checks resource files at build time
# and embeds them in <target>.
#
# fundara_rescomp parses every file (docs/resource-format.md) and checks the images it names;
# an error prints "file:line: error: ..." and fails the build. Otherwise it writes
# <target>_resources.cpp into the binary folder, holding each file's text and images as byte
# arrays and a function resources::<name>() (default: register_<target>, with characters other
# than letters, digits and "_" turned into "_") that hands them to
# services::embedded_resources_add(). The program calls that function before the toolkit
# starts; the window layer then loads them (windows::resources_load_embedded). Files are given
# relative to the calling folder; images relative to the file that names them. One call per
# target: give all of its files to that call.
function(fundara_resources target)
  cmake_parse_arguments(ARG "" "FUNCTION" "" ${ARGN})
  if(NOT ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "fundara_resources(${target}): no resource files")
  endif()
  set(function ${ARG_FUNCTION})
  if(NOT function)
    string(MAKE_C_IDENTIFIER "register_${target}" function)
  endif()
  set(files)
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND files ${path})
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
      OUTPUT ${output}
      COMMAND fundara_rescomp --output ${output} --function ${function}
              --depfile ${output}.d ${files}
      DEPENDS fundara_rescomp ${files}
      DEPFILE ${output}.d
      COMMENT "Checking and embedding the resources of ${target}"
      VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_link_libraries(${target} PRIVATE services)
endfunction()
