# MinGW-w64 makes PE32+ images with the firmware's calling convention, and keeps nothing below the stack pointer,
# where a timer interrupt would overwrite it.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# _CRTIMP is empty because the C runtime is platform/libc, linked in, and no DLL.
set(CMAKE_C_FLAGS_INIT "-mno-stack-arg-probe -mno-ms-bitfields -mcmodel=small -ffunction-sections -D_CRTIMP=")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT} -fno-exceptions -fno-rtti -fno-threadsafe-statics")
