# SPDX-License-Identifier: GPL-3.0-or-later
# Programs of the WebAssembly build that Node runs (numerante-solve, the
# engine's tests): on the calling thread alone, with the real files, the
# WebAssembly file read before the program starts (Node 18 and later would
# fetch it, which fails on a file path), and standard input and output as
# tools/node_io.js puts them.
function(numerante_run_by_node target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME -sALLOW_MEMORY_GROWTH
    -sWASM_ASYNC_COMPILATION=0 --pre-js ${PROJECT_SOURCE_DIR}/tools/node_io.js)
  set_target_properties(${target} PROPERTIES LINK_DEPENDS ${PROJECT_SOURCE_DIR}/tools/node_io.js)
endfunction()
