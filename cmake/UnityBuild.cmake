# Unity builds: each target's sources are compiled in batches, one translation unit per batch, so
# that the standard library, GoogleTest and Qt headers are parsed, and their templates instantiated
# and optimised, once per batch instead of once per file. It cuts a full build (and so CI) to a
# fraction. The price: names at file scope (in an anonymous namespace, `static`, or a `using`
# alias) must not clash with those of another file of the same target. A file that needs its own
# names is listed below and compiled on its own; a name that a whole family of files gives its own
# table (each dialog's kFieldHelp) is made file-local by tav_unity_file_local instead.

# Each entry: TARGET then a source file (relative to the top of the tree) of that target.
set(TAV_UNITY_ALONE
    complete complete/PropagationQueue.cpp
    bridges bridges/RawGFCSolver.cpp
    bridges bridges/RawGFCSolverConditions.cpp
    bridges bridges/RawGFCSolverConstraints.cpp
    bridges bridges/RawGFCSolverExpressions.cpp
    bridges bridges/RawGFCSolverLinear.cpp
    bridges bridges/RawGFCSolverObjective.cpp
    bridges bridges/RawGFCSolverSaturation.cpp
    bridges bridges/RawGFCSolverVariables.cpp
    bridges bridges/RawGenericSolver.cpp
    tavsolve tools/tav-solve/TavSolveApp.cpp
    workbench_ui workbench/ui/QtPrompts.cpp
    localsearch_bench bench/localsearch/TabuGABench.cpp
    extdesc_tests tests/bridges/GenExtDescTest.cpp
    lplib_tests tests/bridges/lp/LPSolverOracleTest.cpp
    extcore_tests tests/extcore/RebuildConsTreeTest.cpp
    localsearch_tests tests/localsearch/ConstraintTest.cpp
    localsearch_tests tests/localsearch/TabuEngineTest.cpp
    localsearch_tests tests/localsearch/GLSEngineTest.cpp
    localsearch_tests tests/localsearch/ConcurrentEnginesTest.cpp
    tools_tests tests/tools/TavToolsProcessTest.cpp
    workbench_tests tests/workbench/AutomationTest.cpp
    workbench_tests tests/workbench/SolveRoadTest.cpp
    workbench_dialogs_tests tests/workbench/dialogs/VariableDialogsTest.cpp
    workbench_views_tests tests/workbench/views/KeyFiltersTest.cpp
    workbench_dialog_widgets_tests tests/workbench/dialogs/ViewsSmokeTest.cpp
)

# tav_unity_alone(): marks the files above, for the targets this configuration has.
function(tav_unity_alone)
    set(entries ${TAV_UNITY_ALONE})
    while(entries)
        list(POP_FRONT entries target file)
        if(TARGET ${target})
            get_target_property(dir ${target} SOURCE_DIR)
            set_source_files_properties(${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${dir}
                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endwhile()
    # Every dialog page has its own table of field help.
    tav_unity_file_local(workbench_dialog_widgets kFieldHelp)
endfunction()

# tav_unity_file_local(TARGET NAME...): within each batch of TARGET, NAME means a different name in
# each file, as it would in a build file by file. Only for a name that no header uses.
function(tav_unity_file_local target)
    set(code "#define TAV_UNITY_CAT2(a, b) a##_##b\n#define TAV_UNITY_CAT(a, b) TAV_UNITY_CAT2(a, b)\n")
    foreach(name IN LISTS ARGN)
        string(APPEND code "#define ${name} TAV_UNITY_CAT(${name}, TAV_UNITY_ID)\n")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_UNIQUE_ID TAV_UNITY_ID
        UNITY_BUILD_CODE_BEFORE_INCLUDE "${code}")
endfunction()
