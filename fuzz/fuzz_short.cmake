# Runs one libFuzzer target for SECONDS on an empty scratch folder plus the seed corpus, which
# it only reads. Any finding (crash, broken rule, leak, timeout, memory limit) fails the run;
# the input that caused it is kept in WORK as crash-*, leak-*, timeout-* or oom-*.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus)
execute_process(
    COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=${TIMEOUT} -rss_limit_mb=${RSS_MB}
        -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus ${CORPUS}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    file(GLOB found ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-*
        ${WORK}/slow-unit-*)
    message(FATAL_ERROR "the fuzzer stopped with ${rc}; the input: ${found}")
endif()
