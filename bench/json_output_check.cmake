# Runs the benchmark binary as a tool that reads Google Benchmark's JSON would: with
# --benchmark_format=json, a filter, repetitions and a CSV copy in --benchmark_out. Standard output
# must be one JSON document holding only the filtered benchmarks' runs and aggregates; the ratio
# table goes to standard error, and the CSV file gets its rows too.
#   cmake -DBENCH=jigsaw_bench -DOUT=dir -P json_output_check.cmake
set(csv "${OUT}/json-output-check.csv")
file(REMOVE "${csv}")
execute_process(
  COMMAND "${BENCH}" --benchmark_format=json "--benchmark_filter=^BM_(SaveStoreSave|SqliteUpsert)60KB"
          --benchmark_repetitions=3 "--benchmark_out=${csv}" --benchmark_out_format=csv
  OUTPUT_VARIABLE json ERROR_VARIABLE messages RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "exit code ${code}\n${messages}")
endif()
string(JSON count ERROR_VARIABLE error LENGTH "${json}" benchmarks)
if(error)
  message(FATAL_ERROR "standard output is not Google Benchmark's JSON: ${error}\n${json}")
endif()
set(names "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" benchmarks ${i} run_name)
  list(APPEND names "${name}")
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
if(NOT names STREQUAL "BM_SaveStoreSave60KB/iterations:500;BM_SqliteUpsert60KB/iterations:500")
  message(FATAL_ERROR "the filter was not kept: ${names}")
endif()
# Three repetitions of each, then their mean, median, standard deviation and variation.
if(NOT count EQUAL 14)
  message(FATAL_ERROR "${count} runs and aggregates, not 2 × (3 + 4):\n${json}")
endif()
if(NOT messages MATCHES "\\| durable save of a 60 KB record \\| [0-9.]+ ms \\|[^\n]*\\| [0-9.]+× \\|")
  message(FATAL_ERROR "no ratio row on standard error:\n${messages}")
endif()
file(STRINGS "${csv}" rows REGEX "^\"BM_(SaveStoreSave|SqliteUpsert)60KB")
list(LENGTH rows csvRows)
if(NOT csvRows EQUAL 14)
  message(FATAL_ERROR "the CSV file in --benchmark_out has ${csvRows} benchmark rows")
endif()
