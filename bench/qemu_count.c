/* Counts the instructions an ARM program runs under qemu-arm between two
 * marks the program sets itself, for the benchmark (scripts/bench.sh).
 *
 *   qemu-arm -plugin BUILD/qemu_count.so,out=FILE -L SYSROOT PROGRAM ...
 *
 * The program marks a stretch with write(-1, 0, 0xB4C0001) before it and
 * write(-1, 0, 0xB4C0002) after it (frame_bench --marks does); each closed
 * stretch appends one line with its instruction count to FILE (standard
 * error without out=). The call fails harmlessly on the closed descriptor.
 * Instructions are counted per thread, so the sound thread's are left out.
 *
 * Only the few declarations of QEMU's public plugin interface (version 1,
 * as in QEMU 7.2) that this needs are written out here. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
typedef struct qemu_info_t qemu_info_t;
struct qemu_plugin_tb;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void* userdata);
typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb* tb);
typedef void (*qemu_plugin_vcpu_syscall_cb_t)(qemu_plugin_id_t id, unsigned int vcpu_index,
                                              int64_t num, uint64_t a1, uint64_t a2, uint64_t a3,
                                              uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7,
                                              uint64_t a8);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb* tb);
void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb* tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void* userdata);
void qemu_plugin_register_vcpu_syscall_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_syscall_cb_t cb);

#define EXPORT __attribute__((visibility("default")))
EXPORT int qemu_plugin_version = 1;

enum { kMaxThreads = 1024, kArmWrite = 4, kBegin = 0xB4C0001, kEnd = 0xB4C0002 };
static uint64_t executed[kMaxThreads];
static uint64_t markedAt[kMaxThreads];
static FILE* out;

static void onBlock(unsigned int vcpu, void* instructions) {
  executed[vcpu % kMaxThreads] += (uint64_t)(uintptr_t)instructions;
}

static void onTranslate(qemu_plugin_id_t id, struct qemu_plugin_tb* tb) {
  (void)id;
  qemu_plugin_register_vcpu_tb_exec_cb(tb, onBlock, QEMU_PLUGIN_CB_NO_REGS,
                                       (void*)(uintptr_t)qemu_plugin_tb_n_insns(tb));
}

static void onSyscall(qemu_plugin_id_t id, unsigned int vcpu, int64_t num, uint64_t a1, uint64_t a2,
                      uint64_t a3, uint64_t a4, uint64_t a5, uint64_t a6, uint64_t a7,
                      uint64_t a8) {
  (void)id, (void)a2, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8;
  if (num != kArmWrite || (uint32_t)a1 != 0xFFFFFFFFu) return;
  vcpu %= kMaxThreads;
  if ((uint32_t)a3 == kBegin) markedAt[vcpu] = executed[vcpu];
  if ((uint32_t)a3 == kEnd) {
    fprintf(out, "%llu\n", (unsigned long long)(executed[vcpu] - markedAt[vcpu]));
    fflush(out);
  }
}

EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* info, int argc,
                               char** argv) {
  (void)info;
  out = stderr;
  for (int i = 0; i < argc; ++i) {
    if (strncmp(argv[i], "out=", 4) == 0 && !(out = fopen(argv[i] + 4, "w"))) return -1;
  }
  qemu_plugin_register_vcpu_tb_trans_cb(id, onTranslate);
  qemu_plugin_register_vcpu_syscall_cb(id, onSyscall);
  return 0;
}
