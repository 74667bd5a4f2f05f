// Linked into every program of a sanitizer build (VELKOR_SANITIZE, VELKOR_TSAN). The system's shared libraries
// that a program opens while it runs stay loaded until it exits: Mesa's GL driver is unloaded with the GL context,
// and a leak or race report at exit whose stack points into an unloaded library names no library, so that the
// suppressions by library name (scripts/*-suppressions.txt) could never match it. The program's own libraries
// still close as they would, and so do all with VELKOR_SANITIZER_UNLOAD=1 in the environment (to compare).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <stdlib.h>
#include <string.h>

int dlclose(void* handle)
{
	static int (*next)(void*) = 0;
	struct link_map* map = 0;
	static int unload = -1;
	if (unload < 0)
	{
		const char* value = getenv("VELKOR_SANITIZER_UNLOAD");
		unload = ((value != 0) && (strcmp(value, "1") == 0));
	}
	if (!unload && (handle != 0) && (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0) && (map != 0) && (map->l_name != 0) &&
		((strncmp(map->l_name, "/usr/", 5) == 0) || (strncmp(map->l_name, "/lib", 4) == 0)))
	{
		return 0;
	}
	if (next == 0)
	{
		next = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
	}
	return next(handle);
}

// Mesa's llvmpipe registers the unwind tables of the shader code its JIT makes (__register_frame). From then on,
// libgcc's unwinder sorts a registered table on its first search while it holds its lock, with malloc, and under
// scripts/sanitize.sh, which unwinds every allocation's stack by those tables (fast_unwind_on_malloc=0), that
// malloc searches again and waits for the same lock for ever. Nothing unwinds through shader code, so sanitizer
// builds leave the tables unregistered.
void __register_frame(void* begin)
{
	(void)begin;
}

void __deregister_frame(void* begin)
{
	(void)begin;
}
