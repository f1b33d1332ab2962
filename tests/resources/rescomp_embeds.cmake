# A small project embeds a resource file with fundara_resources(): the generated file
# compiles (image names with a blank, punctuation and a non-ASCII letter), a second build
# does nothing, touching an image or the file rebuilds the embedding, and the output depends
# only on the inputs. An image name the build could not track is refused, and a folder
# named as a resource file says so. A file with names embeds what it embeds without them, and
# a library that only needs the names gets them, written before it compiles.
#   cmake -DTOOL=<fundara_rescomp> -DPICTURE=<a PNG file> -DINCLUDE=<services' include folder>
#         -DMODULES=<cmake folder> -DCOMPILER=<C++ compiler> -DWORK=<scratch folder>
#         -P rescomp_embeds.cmake

function(build expect_work what)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what}: the build failed:\n${output}")
  endif()
  string(FIND "${output}" "Checking and embedding" at)
  if(expect_work AND at EQUAL -1)
    message(FATAL_ERROR "${what}: the resources were not embedded again:\n${output}")
  elseif(NOT expect_work AND NOT at EQUAL -1)
    message(FATAL_ERROR "${what}: the resources were embedded again:\n${output}")
  endif()
endfunction()

# A project in WORK/<source> on the tool and FundaraResources, with its own lines, configured in
# WORK/<binary>.
function(configured name source binary)
  string(JOIN "" lines ${ARGN})
  file(WRITE ${WORK}/${source}/CMakeLists.txt
"cmake_minimum_required(VERSION 3.25)
project(${name} LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 20)
list(APPEND CMAKE_MODULE_PATH ${MODULES})
include(FundaraResources)
add_executable(fundara_rescomp IMPORTED)
set_target_properties(fundara_rescomp PROPERTIES IMPORTED_LOCATION ${TOOL})
add_library(services INTERFACE)
target_include_directories(services INTERFACE ${INCLUDE})
${lines}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/${source} -B ${WORK}/${binary} -G Ninja
                          -DCMAKE_CXX_COMPILER=${COMPILER}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} project did not configure:\n${output}")
  endif()
endfunction()

# Modification times of a second's resolution must not hide a change.
function(newer file)
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  file(TOUCH ${file})
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/src/images)
file(COPY_FILE ${PICTURE} "${WORK}/src/images/x+,_:.~(){}%=@[]!-.png")
file(COPY_FILE ${PICTURE} "${WORK}/src/images/two words.png")
file(COPY_FILE ${PICTURE} "${WORK}/src/images/pé.png")
set(fres ${WORK}/src/probe.fres)
file(WRITE ${fres} "bitmap 1 \"images/x+,_:.~(){}%=@[]!-.png\"\nbitmap 2 \"images/two words.png\"\n"
                   "bitmap 3 \"images/pé.png\"\n")
configured(embeds src build "add_library(probe STATIC)\nfundara_resources(probe probe.fres)\n")
set(generated ${WORK}/build/probe_resources.cpp)

build(TRUE "first build")
file(READ ${generated} first)
foreach(name "x+,_:.~(){}%=@[]!-.png\", 29" "two words.png\", 20" "p\\351.png\", 13")
  string(FIND "${first}" "std::string_view(\"images/${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no image named images/${name} in the generated file:\n${first}")
  endif()
endforeach()
build(FALSE "second build")

# The depfile names the images: touching one rebuilds, and the same inputs give the same bytes.
newer("${WORK}/src/images/two words.png")
build(TRUE "touched image")
newer("${WORK}/src/images/x+,_:.~(){}%=@[]!-.png")
build(TRUE "touched image with punctuation")
newer("${WORK}/src/images/pé.png")
build(TRUE "touched non-ASCII image")
file(READ ${generated} again)
if(NOT again STREQUAL first)
  message(FATAL_ERROR "the same inputs gave another embedding")
endif()
# Run by hand from another folder with relative names: the same bytes still.
execute_process(COMMAND ${TOOL} --output ${WORK}/by_hand.cpp --function register_probe probe.fres
                WORKING_DIRECTORY ${WORK}/src RESULT_VARIABLE result ERROR_VARIABLE errors)
file(READ ${WORK}/by_hand.cpp by_hand)
if(NOT result EQUAL 0 OR NOT by_hand STREQUAL first)
  message(FATAL_ERROR "a run by hand gave another embedding (${result}):\n${errors}")
endif()

# Editing the resource file rebuilds and changes the embedded text.
newer(${fres})
file(APPEND ${fres} "strings\n 7 \"seven\"\nend\n")
build(TRUE "edited resource file")
file(READ ${generated} edited)
if(edited STREQUAL first)
  message(FATAL_ERROR "the edited resource file was not embedded")
endif()
build(FALSE "build after the edit")

# A quote, "#" or "$": the dependency file could not name the image.
file(WRITE ${WORK}/src/quote.fres "\nbitmap 1 \"q\\\"uote.png\"\n")
file(WRITE ${WORK}/src/hash.fres "\nbitmap 1 \"n#1.png\"\n")
file(WRITE ${WORK}/src/dollar.fres "\nbitmap 1 \"d$1.png\"\n")
foreach(name quote hash dollar)
  execute_process(COMMAND ${TOOL} ${name}.fres WORKING_DIRECTORY ${WORK}/src
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  string(FIND "${errors}" "${name}.fres:2: error: image file name" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "${name}.fres: the image name was taken (${result}):\n${errors}")
  endif()
endforeach()

# A folder named as a resource file says why it cannot be read.
execute_process(COMMAND ${TOOL} images RESULT_VARIABLE result ERROR_VARIABLE errors
                WORKING_DIRECTORY ${WORK}/src)
string(FIND "${errors}" "images: error: cannot read the file (Is a directory)" at)
if(result EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "a folder as a resource file (${result}):\n${errors}")
endif()
# Names change no embedded byte: the file with names and the file without give one output.
set(named "form 195 options caption\n  check 1001 use_it \"&Use\"\n  command 1 ok \"OK\"\nend\n"
          "menu 30001\n  item \"&Run\" 40001 run grey\nend\n")
set(plain "form 195 caption\n  check 1001 \"&Use\"\n  command 1 \"OK\"\nend\n"
          "menu 30001\n  item \"&Run\" 40001 grey\nend\n")
foreach(kind named plain)
  file(MAKE_DIRECTORY ${WORK}/${kind}/names)
  file(WRITE ${WORK}/${kind}/dialogs.fres ${${kind}})
  execute_process(COMMAND ${TOOL} --output ${WORK}/${kind}/out.cpp --function register_probe
                          --names ${WORK}/${kind}/names dialogs.fres
                  WORKING_DIRECTORY ${WORK}/${kind} RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${kind} file was not embedded (${result}):\n${errors}")
  endif()
  file(READ ${WORK}/${kind}/out.cpp ${kind}_out)
endforeach()
if(NOT named_out STREQUAL plain_out)
  message(FATAL_ERROR "names changed the embedding:\n${named_out}\n---\n${plain_out}")
endif()

# A library that links only <target>_names compiles against the constants from a clean build.
file(MAKE_DIRECTORY ${WORK}/names_src)
file(WRITE ${WORK}/names_src/dialogs.fres ${named})
file(WRITE ${WORK}/names_src/user.cpp
"#include \"resources/names/dialogs.h\"
static_assert(res::dialogs::options == 195 && res::dialogs::use_it == 1001 && res::dialogs::ok == 1);
int run_command() { return res::dialogs::run; }
")
configured(names names_src names_build
           "add_library(named STATIC)\nfundara_resources(named dialogs.fres)\n"
           "add_library(user STATIC user.cpp)\ntarget_link_libraries(user PRIVATE named_names)\n")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/names_build --target user
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a user of the names did not build:\n${output}")
endif()
file(READ ${WORK}/names_build/named_names/resources/names/dialogs.h header)
string(FIND "${header}" "namespace res::dialogs {" at)
string(FIND "${header}" "inline constexpr int use_it = 1001;  // control of dialog 195" at_control)
if(at EQUAL -1 OR at_control EQUAL -1)
  message(FATAL_ERROR "the names header reads:\n${header}")
endif()

file(REMOVE_RECURSE ${WORK})
