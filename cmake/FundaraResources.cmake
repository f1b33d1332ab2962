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
#
# The names the files' lines give to their numbers become constants: resources/names/<file>.h
# (<file> the resource file's name without its extension) holds namespace res::<file>. The
# headers are generated with the embedding, on the include path of <target> and of the
# interface library <target>_names, for code that needs the names without the resources; a
# target that links either compiles only after the headers are written.
function(fundara_resources target)
  cmake_parse_arguments(ARG "" "FUNCTION" "" ${ARGN})
  if(NOT ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "fundara_resources(${target}): no resource files")
  endif()
  set(function ${ARG_FUNCTION})
  if(NOT function)
    string(MAKE_C_IDENTIFIER "register_${target}" function)
  endif()
  set(names_root ${CMAKE_CURRENT_BINARY_DIR}/${target}_names)
  set(names_dir ${names_root}/resources/names)
  set(files)
  set(headers)
  foreach(file IN LISTS ARG_UNPARSED_ARGUMENTS)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(stem ${file} NAME_WE)
    list(APPEND files ${path})
    list(APPEND headers ${names_dir}/${stem}.h)
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  add_custom_command(
      OUTPUT ${output} ${headers}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${names_dir}
      COMMAND fundara_rescomp --output ${output} --function ${function}
              --depfile ${output}.d --names ${names_dir} ${files}
      DEPENDS fundara_rescomp ${files}
      DEPFILE ${output}.d
      COMMENT "Checking and embedding the resources of ${target}"
      VERBATIM)
  target_sources(${target} PRIVATE ${output})
  target_link_libraries(${target} PRIVATE services)
  target_include_directories(${target} PUBLIC ${names_root})
  add_library(${target}_names INTERFACE)
  target_include_directories(${target}_names INTERFACE ${names_root})
  add_dependencies(${target}_names ${target})
endfunction()
