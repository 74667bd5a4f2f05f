# Runs without a window or an engine.
include("${CMAKE_SOURCE_DIR}/examples/ExampleTests.cmake")
velkor_example_test(${EXAMPLE_TARGET} ARGS " 42 " 2147483648 TRUE
  EXPECT "\" 42 \"" "  int32  42" "  uint64 42" "  Parse<int32> 42"
         "\"2147483648\"" "  int32  none" "  uint64 2147483648" "  Parse<int32> threw: ParseInt<int32>(\"2147483648\") failed"
         "\"TRUE\"" "  int32  none" "  bool   true")
