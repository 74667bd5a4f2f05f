/*
 * Holds at most one script element in a separately allocated block whose count, 0 or 1, says
 * whether the element exists. Assignments go through resizeTo, which settles the block, and then
 * store, which writes into the element already constructed there. Going from empty to full or back
 * swaps the whole block instead of changing its count. A missing block reads as empty, so failed
 * allocations need no state of their own.
 */
#include "engine/script/ScriptOptional.hpp"
#include <new>
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptContainerSupport.hpp"

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		constexpr const char* BadAccess = "Optional: Bad Optional access";
	}

	struct OptionalValueBox::Block
	{
		uint32 count;

		uint32 unused;

		/// The element's slot, with spare bytes after it.
		alignas(8) std::byte storage[16];
	};

	OptionalValueBox::Block* OptionalValueBox::makeBlock(const uint32 count) const
	{
		if (!m_type)
		{
			return nullptr;
		}
		void* memory = AllocateContainerMemory(sizeof(Block));
		if (!memory)
		{
			SetScriptException("Optional: Out of memory");
			return nullptr;
		}
		// The braces zero the count and the storage, so the slot holds zero bytes before an
		// element is constructed in it.
		auto* block = new (memory) Block{};
		block->count = count;
		if (count != 0)
		{
			ContainerElements{ m_type }.construct(block->storage, 1);
		}
		return block;
	}

	void OptionalValueBox::destroyBlock(Block* block) const
	{
		if (!block)
		{
			return;
		}
		// The count decides whether a destructor runs; an empty block's storage never held an
		// element.
		if (block->count != 0)
		{
			ContainerElements{ m_type }.destroy(block->storage, 1);
		}
		FreeContainerMemory(block);
	}

	OptionalValueBox::OptionalValueBox(asITypeInfo* type)
		: m_type{ type }
	{
		if (m_type)
		{
			m_type->AddRef();
			const ContainerElements elements{ m_type };
			m_elementSize = elements.slotSize();
			m_subTypeId = elements.subTypeId();
		}
		m_block = makeBlock(0);
	}

	OptionalValueBox::OptionalValueBox(asITypeInfo* type, const void* value)
		: OptionalValueBox{ type }
	{
		reset(value);
	}

	OptionalValueBox::OptionalValueBox(const OptionalValueBox& other)
		: OptionalValueBox{ other.m_type }
	{
		opAssign(other);
	}

	OptionalValueBox& OptionalValueBox::operator=(const OptionalValueBox& other) { return opAssign(other); }

	OptionalValueBox::~OptionalValueBox()
	{
		// The block goes first, because destroying its element still needs the type that the next
		// step releases.
		destroyBlock(m_block);
		if (m_type)
		{
			m_type->Release();
		}
	}

	bool OptionalValueBox::has_value() const noexcept { return m_block && (m_block->count != 0); }

	void OptionalValueBox::store(const void* value)
	{
		if (!has_value())
		{
			SetScriptException(BadAccess);
			return;
		}
		ContainerElements{ m_type }.assign(m_block->storage, value);
	}

	bool OptionalValueBox::resizeTo(const uint32 count)
	{
		if (m_block && (m_block->count == count))
		{
			// Kept: `o = o.value()` hands over the very element a new block would replace.
			return true;
		}
		// The new block is made before the old one is destroyed, so a failed allocation leaves the
		// current value in place.
		Block* block = makeBlock(count);
		if (!block)
		{
			return false;
		}
		if (has_value() && (count != 0))
		{
			ContainerElements{ m_type }.assign(block->storage, value());
		}
		destroyBlock(m_block);
		m_block = block;
		return true;
	}

	OptionalValueBox& OptionalValueBox::opAssign(const OptionalValueBox& other)
	{
		// A box of another type is ignored without an exception, and this one keeps its value.
		if ((&other == this) || (other.m_type != m_type))
		{
			return *this;
		}
		// With a full source and an empty target, the count goes 0 to 1, then store copies the
		// value; an empty source ends at count 0.
		if (resizeTo(other.has_value() ? 1 : 0) && other.has_value())
		{
			store(other.value());
		}
		return *this;
	}

	OptionalValueBox& OptionalValueBox::opAssign(const void* value)
	{
		reset(value);
		return *this;
	}

	OptionalValueBox& OptionalValueBox::assignNone(ScriptNoneArgument)
	{
		reset();
		return *this;
	}

	void* OptionalValueBox::value()
	{
		if (!has_value())
		{
			SetScriptException(BadAccess);
			return nullptr;
		}
		return ContainerElements{ m_type }.element(m_block->storage);
	}

	const void* OptionalValueBox::value() const { return const_cast<OptionalValueBox*>(this)->value(); }

	const void* OptionalValueBox::value_or(const void* fallback) const
	{
		// An empty box raises no exception here; the caller's own pointer comes back, so the
		// result lives only as long as the fallback does.
		return has_value() ? ContainerElements{ m_type }.element(m_block->storage) : fallback;
	}

	void OptionalValueBox::reset()
	{
		// Even an empty box gets a fresh block, so pointers from value() must not be used after
		// this.
		if (Block* block = makeBlock(0))
		{
			destroyBlock(m_block);
			m_block = block;
		}
	}

	void OptionalValueBox::reset(const void* value)
	{
		if (resizeTo(1))
		{
			store(value);
		}
	}
}
