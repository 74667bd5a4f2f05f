#include <cstdio>
#include "engine/Velkor.hpp"

int main()
{
	std::fputs("Hovrix     | 0XFF | 0.7\n", stdout);
	return 0;
}
