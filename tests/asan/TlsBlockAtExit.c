/* Loads the module, first moves the heap of its block's size on until the
   next chunk begins 16 bytes into a page, then makes the block there: the
   place where the sanitizer's __tls_get_addr hook takes it for a block of
   glibc 2.19 and reads a range from the chunk's header. The leak check at
   exit then runs over that range unless the suite's options keep the hook
   out. Exits 0 when the check at exit passes, 77 when the block did not land
   there (the run shows nothing), 2 when the module cannot be loaded. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

enum { kBlockSize = 40, kPage = 4096, kTrappedOffset = 16, kMaxChunks = 100000 };

static void* g_chunks[kMaxChunks]; /* held, so the check finds no leak */

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (!module) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    char* (*block_of_this_thread)(void) = (char* (*)(void))dlsym(module, "BlockOfThisThread");
    if (!block_of_this_thread) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    /* Chunks of one size follow each other; the distance of two is the step. */
    g_chunks[0] = malloc(kBlockSize);
    g_chunks[1] = malloc(kBlockSize);
    const uintptr_t step = (uintptr_t)g_chunks[1] - (uintptr_t)g_chunks[0];
    int count = 2;
    while (((uintptr_t)g_chunks[count - 1] + step) % kPage != kTrappedOffset) {
        if (count == kMaxChunks)
            return 77;
        g_chunks[count++] = malloc(kBlockSize);
    }
    const uintptr_t block = (uintptr_t)block_of_this_thread();
    if (block % kPage != kTrappedOffset) {
        fprintf(stderr, "the block landed %u bytes into its page: this run shows nothing\n",
                (unsigned)(block % kPage));
        return 77;
    }
    fprintf(stderr, "the block begins %u bytes into its page\n", (unsigned)kTrappedOffset);
    return 0;
}
