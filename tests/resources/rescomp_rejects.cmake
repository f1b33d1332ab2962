# A malformed resource file fails the build, and the failure names the file and line.
#   cmake -DTOOL=<fundara_rescomp> -DFILE=<file.fres> -DEXPECT=<text> -DMODULES=<cmake folder>
#         -DWORK=<scratch folder> -P rescomp_rejects.cmake
# First the tool alone, then a small project that embeds the file with fundara_resources().

execute_process(COMMAND ${TOOL} ${FILE} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(result EQUAL 0)
  message(FATAL_ERROR "fundara_rescomp accepted ${FILE}")
endif()
string(FIND "${errors}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "fundara_rescomp did not say \"${EXPECT}\":\n${errors}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/src)
file(COPY ${FILE} DESTINATION ${WORK}/src)
get_filename_component(name ${FILE} NAME)
file(WRITE ${WORK}/src/CMakeLists.txt
"cmake_minimum_required(VERSION 3.25)
project(rejects LANGUAGES CXX)
list(APPEND CMAKE_MODULE_PATH ${MODULES})
include(FundaraResources)
add_executable(fundara_rescomp IMPORTED)
set_target_properties(fundara_rescomp PROPERTIES IMPORTED_LOCATION ${TOOL})
add_library(services INTERFACE)
add_library(probe STATIC)
fundara_resources(probe ${name})
")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/src -B ${WORK}/build -G Ninja
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the probe project did not configure:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "the build embedded ${FILE}:\n${output}")
endif()
string(FIND "${output}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the failed build did not say \"${EXPECT}\":\n${output}")
endif()
file(REMOVE_RECURSE ${WORK})
