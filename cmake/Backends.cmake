# Everything above a back end is compiled once. A program chooses its back end by linking one
# `vantorel_backend_<name>`, which brings the host code from gpu/ and the kernels from framework/shaders/.

set(VANTOREL_BACKENDS opencl)

option(VANTOREL_CUDA "Build the CUDA back end where nvcc is found" ON)
option(VANTOREL_REQUIRE_CUDA "Fail instead of leaving the CUDA back end out" OFF)
set(VANTOREL_CUDA_ARCHITECTURES "" CACHE STRING
    "The GPUs that get machine code, such as 75;86. Empty for all current ones; one alone builds faster")
if(DEFINED ENV{CUDAARCHS})
  set_property(CACHE VANTOREL_CUDA_ARCHITECTURES PROPERTY VALUE "$ENV{CUDAARCHS}")
endif()

find_program(VANTOREL_NVCC nvcc)
if(VANTOREL_CUDA AND VANTOREL_NVCC)
  # The headers and libraries must be those of this compiler.
  if(WIN32)
    vantorel_import_cuda("${VANTOREL_NVCC}")
  else()
    set(CUDAToolkit_NVCC_EXECUTABLE "${VANTOREL_NVCC}")
    find_package(CUDAToolkit 12 REQUIRED)
  endif()
  list(APPEND VANTOREL_BACKENDS cuda)

  # What framework/shaders/ makes of the kernels. The report has each one's registers on each architecture. nvcc
  # makes them in the native build alone, and the other builds take them from there.
  set(VANTOREL_CUDA_PTX "${VANTOREL_NATIVE_BUILD_DIR}/framework/shaders/VantorelKernel.ptx")
  set(VANTOREL_CUDA_FATBIN "${VANTOREL_NATIVE_BUILD_DIR}/framework/shaders/default.fatbin")
  set(VANTOREL_CUDA_REPORT "${VANTOREL_NATIVE_BUILD_DIR}/framework/shaders/ptxas.txt")
elseif(VANTOREL_REQUIRE_CUDA)
  message(FATAL_ERROR "The CUDA back end is required, but nvcc is not on the PATH or VANTOREL_CUDA is off")
else()
  message(NOTICE "Leaving the CUDA back end out: nvcc is not on the PATH or VANTOREL_CUDA is off")
endif()

foreach(backend IN LISTS VANTOREL_BACKENDS)
  add_library(vantorel_backend_${backend} INTERFACE)
endforeach()
