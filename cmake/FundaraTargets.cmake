# Helpers shared by the folder CMakeLists files.

# fundara_library(<target> <folder-name> DEPS ...): one static library per folder. Sources are
# the folder's .cpp files; its public headers live in include/<folder-name>/ so that other
# folders include them as "<folder-name>/header.h" and see nothing else of it.
function(fundara_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                        PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# The libraries' unity build (FUNDARA_UNITY_LIBRARIES): every static library of the tree, those
# added later included, compiles its files in batches of FUNDARA_UNITY_BATCH, one compiler run a
# batch. The files below, relative to the top folder, compile on their own: each defines a helper
# or constant in its anonymous namespace (or a static one) under a name that another file of its
# library uses too. Every pair of files in a library that clashes has one of its two here, so
# any batching of the rest compiles. A build that fails with "redefinition of
# '...{anonymous}::...'" or "reference to '...' is ambiguous" after a file is added names the
# file to add here (or the clashing helper gets a name of its own). Two kinds of file never
# fail to compile in a batch but are here all the same, since a batch-mate's lookups would meet
# their names silently: a file that takes in a whole namespace (`using namespace`), and one
# whose helper has the name of one its library's headers declare. In input and the results
# libraries most files share helper names with another, which leaves a third to a half of
# their files here; batched, the rest still compile in half the time. A whole library is left
# out by its target name in FUNDARA_UNITY_LIBRARY_OPT_OUT.
set(FUNDARA_UNITY_LIBRARY_ALONE
    app/analysis_dialog.cpp
    capacity/cpt_interpretation.cpp capacity/driven_clay_cone.cpp capacity/driven_sand_icp.cpp
    capacity/layer_qc.cpp capacity/pile_cpt.cpp capacity/resistance.cpp
    input/end_bearing.cpp input/input_summaries.cpp input/lateral_inputs.cpp
    input/material_dialog.cpp input/material_sets.cpp input/pile_sections.cpp
    input/project_dialogs.cpp input/settlement_lengths.cpp input/single_pile_panel.cpp
    input/soil_layer_dialog.cpp input/soil_layers.cpp input/typical_values.cpp
    input/tzqz_model.cpp input/user_curves.cpp
    model/binary_change_check.cpp
    platform/testing_dialogs.cpp
    profile/ground_profile.cpp
    reports/material_page.cpp reports/page_template.cpp
    reports/text/capacity_tables.cpp reports/text/settlement_tables.cpp
    results/chart_titles.cpp results/command_rows.cpp results/dialog_rows.cpp
    results/grid_buttons.cpp results/key_results.cpp results/output_page.cpp
    results/output_pipe_grid.cpp results/plot_selection.cpp results/summary_table.cpp
    results/design/design_dialog.cpp results/design/multiple_dialog.cpp
    results/settlement/distribution_chart.cpp results/settlement/distribution_window.cpp
    results/settlement/fleming_window.cpp results/settlement/hand_plot.cpp
    results/settlement/load_settlement.cpp results/settlement/node_curve_tables.cpp
    results/settlement/node_curve_window.cpp results/settlement/pile_head_plot.cpp
    results/settlement/tz_qz_curves.cpp
    settlement/run/settlement_stages.cpp
    toolkit/dialogs/fields.cpp toolkit/dialogs/pictures.cpp toolkit/dialogs/procedure.cpp
    toolkit/dialogs/text_fields.cpp
    toolkit/graphics/charts/chart_arrows.cpp toolkit/graphics/charts/chart_legend.cpp
    toolkit/graphics/charts/chart_polar.cpp toolkit/graphics/charts/chart_scales.cpp
    toolkit/graphics/charts/chart_state.cpp
    toolkit/graphics/fontgen/encode.cpp
    toolkit/grid/editor_commands.cpp toolkit/grid/editor_find.cpp toolkit/grid/file_import.cpp
    toolkit/grid/store/csv.cpp
    toolkit/hardcopy/printer_driver.cpp toolkit/hardcopy/raster.cpp toolkit/hardcopy/raster_files.cpp
    toolkit/hardcopy/raster_printer.cpp
    toolkit/services/os_files.cpp toolkit/services/settings_store.cpp
    toolkit/services/text_helpers.cpp toolkit/services/text_units.cpp
    toolkit/windows/folder_font_dialogs.cpp)
set(FUNDARA_UNITY_LIBRARY_OPT_OUT)

# The targets of <dir> and of every folder below it.
function(fundara_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    fundara_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Run once the whole tree is configured, so that libraries made with add_library() directly get
# the unity build as those of fundara_library() do.
function(fundara_unity_libraries)
  fundara_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY" OR target IN_LIST FUNDARA_UNITY_LIBRARY_OPT_OUT)
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${FUNDARA_UNITY_BATCH})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${path})
      if(relative IN_LIST FUNDARA_UNITY_LIBRARY_ALONE)
        set_source_files_properties(${path} TARGET_DIRECTORY ${target}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()
if(FUNDARA_UNITY_LIBRARIES)
  cmake_language(DEFER CALL fundara_unity_libraries)
endif()

# Test files compiled on their own even in a unity build: each defines a helper or fixture in its
# anonymous namespace under a name that another file of its program uses too, which one batch
# cannot hold. A unity build that fails with "redefinition of '{anonymous}::...'" names the file
# to add here (or the clashing helper gets a name of its own, or the file's helpers a namespace
# named after the file, as the window programs' tests that number their own dialog fields have).
# A whole program can be left out of the unity build by its folder name in FUNDARA_UNITY_OPT_OUT.
set(FUNDARA_UNITY_ALONE
    graphics/canvas_test.cpp graphics/clipboard_test.cpp
    grid/store_test.cpp
    profile/guards_test.cpp
    reports/layer_models_test.cpp reports/project_sections_test.cpp
    resources/resource_parse_test.cpp
    results_values/design_curves_test.cpp results_values/hostile_values_test.cpp
    services/os_services_test.cpp
    settlement_run/run_engine_test.cpp
    windows/window_test.cpp)
set(FUNDARA_UNITY_OPT_OUT)

# Programs whose tests, in the optimised build's order, meet state an earlier test of the same
# process left behind (the input dialogs' held values and printer choice, the graphics tables, the results windows
# and the output file's window on the program's main window): with shards, each of their tests
# still runs in a process of its own there. The sanitizer builds compile them one run a file, in
# which order their shards pass (graphics is the one of them they build). A program leaves this
# list once its tests pass run as one process (`tests/test_<folder>`, no filter).
set(FUNDARA_TEST_OWN_PROCESS graphics input input_dialogs results_window reports_window)

# fundara_test_program(<folder> DEPS ...): one GoogleTest program per folder of tests/; every test it
# holds is registered with ctest under "<folder>." so that `ctest -R '^<folder>\.'` runs it.
# Anything that opens a window does so on Qt's offscreen platform. What Qt keeps between runs
# (the file dialog's history in QtProject.conf, caches) goes under the build tree, never into
# the home folder.
function(fundara_test_program folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  set(target test_${folder})
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${target} PRIVATE ${dir}
                                               ${PROJECT_SOURCE_DIR}/tests/support)
  set(unity ${FUNDARA_UNITY})
  if(folder IN_LIST FUNDARA_UNITY_OPT_OUT
     OR (FUNDARA_SANITIZE AND folder IN_LIST FUNDARA_TEST_OWN_PROCESS))
    set(unity OFF)
  endif()
  # GoogleTest's header takes longer to parse than most test files take to compile: a program
  # compiled one run a file parses it once, into a precompiled header that every one of its files
  # starts from; in a unity build (FUNDARA_UNITY) each batch of files parses it once instead.
  if(FUNDARA_TEST_PCH AND NOT unity)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  endif()
  if(unity)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                                               UNITY_BUILD_BATCH_SIZE ${FUNDARA_UNITY_BATCH})
    foreach(file IN LISTS FUNDARA_UNITY_ALONE)
      if(file MATCHES "^${folder}/")
        set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/${file}
                                    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  if(FUNDARA_TEST_OPTIMIZE)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:${FUNDARA_TEST_OPTIMIZE}>)
  endif()
  # Read from a precompiled header, the standard library's lines no longer count as the system's,
  # and GCC's flow warnings at -O3 fire on its string copies; they stay on for the libraries.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow
                                             -Wno-stringop-overread -Wno-restrict)
  endif()
  target_compile_definitions(${target} PRIVATE
      FUNDARA_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  set(home ${PROJECT_BINARY_DIR}/test-home)
  set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C;XDG_CONFIG_HOME=${home}/config;XDG_CACHE_HOME=${home}/cache;XDG_DATA_HOME=${home}/data;XDG_STATE_HOME=${home}/state")
  if(FUNDARA_TEST_SHARDS GREATER 0
     AND (FUNDARA_SANITIZE OR NOT folder IN_LIST FUNDARA_TEST_OWN_PROCESS))
    # The test run (scripts/test) runs each program in a few shards, each a process running its
    # share of the tests one after another: starting a process (Qt, its fonts, the resources, and
    # under the sanitizers their instrumentation) costs far more than most tests, and a shared
    # process also shows state one test leaves to the next. A failing shard's output names each
    # failed test (GoogleTest's "[  FAILED  ]" lines), which scripts/test lists again at the end.
    math(EXPR last "${FUNDARA_TEST_SHARDS} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(name ${folder}.shard_${number}_of_${FUNDARA_TEST_SHARDS})
      add_test(NAME ${name} COMMAND ${target})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT
          "${environment};GTEST_TOTAL_SHARDS=${FUNDARA_TEST_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
    return()
  endif()
  gtest_discover_tests(${target}
      TEST_PREFIX ${folder}.
      DISCOVERY_TIMEOUT 60)
  # The environment is set once the discovered tests are known (their names are in
  # <target>_TESTS): given to gtest_discover_tests as a property, a list value loses every
  # entry after its first.
  set(environment_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${environment_file}
      "if(${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${environment}\")\n"
      "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${environment_file})
endfunction()
