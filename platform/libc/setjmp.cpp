// setjmp and longjmp, by which libpng and FreeType leave a failed decode. The buffer, in RCX, keeps the registers that
// the firmware's calling convention preserves; the compiler's own pair would unwind through Windows.
asm(R"(
  .macro for_saved_registers integer, vector
    .set slot, 16
    .irp register, rbx, rbp, rsi, rdi, r12, r13, r14, r15
      \integer \register
      .set slot, slot + 8
    .endr
    .irp register, xmm6, xmm7, xmm8, xmm9, xmm10, xmm11, xmm12, xmm13, xmm14, xmm15
      \vector \register
      .set slot, slot + 16
    .endr
  .endm
  .macro save_integer register;    movq %\register, slot(%rcx);   .endm
  .macro save_vector register;     movups %\register, slot(%rcx); .endm
  .macro restore_integer register; movq slot(%rcx), %\register;   .endm
  .macro restore_vector register;  movups slot(%rcx), %\register; .endm

  .text
  .globl _setjmp, longjmp
_setjmp:
  movq (%rsp), %rax
  movq %rax, (%rcx)
  leaq 8(%rsp), %rax
  movq %rax, 8(%rcx)
  for_saved_registers save_integer, save_vector
  xorl %eax, %eax
  ret

longjmp:
  for_saved_registers restore_integer, restore_vector
  movq 8(%rcx), %rsp
  # setjmp must not return 0 a second time.
  cmpl $1, %edx
  adcl $0, %edx
  movl %edx, %eax
  jmp *(%rcx)
)");
