# What the presets of SanitizerPresets.json cannot say for themselves.

if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
  set(target "$<TARGET_PROPERTY:NAME>")
  add_compile_options(
    # Optimising the instrumented tests would take much longer than running them.
    "$<$<BOOL:$<FILTER:${target},INCLUDE,_(test|cases)$>>:-O0>"
    # The host declares the C interface for itself, so its types have the plug-in's layouts but other names.
    "$<$<AND:$<STREQUAL:${target},vantorel_host>,$<COMPILE_LANG_AND_ID:CXX,Clang>>:-fno-sanitize=function>"
  )
  unset(target)

  # The plug-in's tests start the stand-in tools hundreds of times, and an instrumented one takes a second to exit.
  set(VANTOREL_CUBE_SMITH "${VANTOREL_NATIVE_BUILD_DIR}/standins/apps/CubeSmith.exe")
  set(VANTOREL_STOCK_COURIER "${VANTOREL_NATIVE_BUILD_DIR}/standins/apps/StockCourier.exe")
else()
  set(VANTOREL_CUBE_SMITH cube_smith)
  set(VANTOREL_STOCK_COURIER stock_courier)
endif()

if(VANTOREL_FUZZ)
  add_custom_target(fuzzers)
endif()
