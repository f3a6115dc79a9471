/* A module whose thread-local block is made at its first use (it is loaded
   with dlopen, so it has no place in the static TLS): the size of a small
   heap chunk. */
__thread char g_block[40];

char* BlockOfThisThread(void) {
    return g_block;
}
