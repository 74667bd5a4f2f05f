/*
 * Does the type-independent work behind the binding templates: hashing, script exceptions, list
 * buffers and type lookup. A list conversion passes the result of ListBufferSize to
 * AllocateListBuffer, fills the memory and ends with FreeListBuffer. The largest size_t passes
 * between the first two as the mark of an impossible size. Exceptions and type lookups depend on
 * the calling thread's active context, and the allocator hook is the only shared state.
 */
#include "engine/script/detail/BindingHelpers.hpp"
#include <atomic>
#include <cstdlib>
#include <limits>
#include "engine/text/StringView.hpp"
#include "engine/text/TextCodec.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		void* PlainAllocate(const std::size_t bytes) { return std::malloc(bytes); }

		std::atomic<ListBufferAllocator> g_allocator{ &PlainAllocate };
	}

	uint64 FNV1aHash(const void* data, const std::size_t size) noexcept
	{
		uint64 hash = 0xCBF29CE484222325ULL;
		const auto* bytes = static_cast<const unsigned char*>(data);
		for (std::size_t i = 0; i < size; ++i)
		{
			hash ^= bytes[i];
			hash *= 0x100000001B3ULL;
		}
		return hash;
	}

	void SetScriptException(const char* text)
	{
		if (asIScriptContext* context = asGetActiveContext())
		{
			context->SetException(text, true);
		}
	}

	// The encoded temporary lives until the call returns, which is enough because the context
	// copies the text.
	void SetScriptException(const StringView text) { SetScriptException(TextCodec::EncodeUTF8(text).c_str()); }

	std::size_t ListBufferSize(const std::size_t count, const std::size_t elementSize) noexcept
	{
		constexpr std::size_t largest = std::numeric_limits<std::size_t>::max();
		// Dividing the limit avoids an overflow in the test itself, and the zero check avoids a
		// division by zero.
		if ((count > std::numeric_limits<uint32>::max()) ||
			((elementSize != 0) && (count > (largest - sizeof(uint32)) / elementSize)))
		{
			return largest;
		}
		return sizeof(uint32) + (count * elementSize);
	}

	void* AllocateListBuffer(const std::size_t bytes) noexcept
	{
		const ListBufferAllocator allocator = g_allocator.load();
		if ((bytes == std::numeric_limits<std::size_t>::max()) && (allocator == &PlainAllocate))
		{
			// The request that cannot succeed; the plain allocator is spared it (sanitizers abort on it).
			return nullptr;
		}
		return allocator(bytes);
	}

	// Frees with std::free whatever the hook, so a replacement allocator must return malloc memory
	// or null.
	void FreeListBuffer(void* buffer) noexcept { std::free(buffer); }

	ListBufferAllocator SetListBufferAllocatorForTest(const ListBufferAllocator allocator) noexcept
	{
		return g_allocator.exchange(allocator ? allocator : &PlainAllocate);
	}

	asITypeInfo* ActiveScriptType(const char* declaration)
	{
		asIScriptContext* context = asGetActiveContext();
		return context ? context->GetEngine()->GetTypeInfoByDecl(declaration) : nullptr;
	}
}
