# Everything above a back end is compiled once. A program chooses its back end by linking one
# `vantorel_backend_<name>`, which brings the host code from gpu/ and the kernels from framework/shaders/.

set(VANTOREL_BACKENDS opencl)

find_program(VANTOREL_NVCC nvcc)

foreach(backend IN LISTS VANTOREL_BACKENDS)
  add_library(vantorel_backend_${backend} INTERFACE)
endforeach()
