// velkor: internal
#pragma once
// What the script containers (Array<T>, Grid<T>, Optional<T>) share: their memory functions, the template callback
// that accepts or refuses a subtype, and the element slots (primitive values at their own width, pointers for
// handles and for the objects a container owns).
#include <angelscript.h>
#include <cstddef>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The containers' allocation pair: the script library's own functions. Null when the memory is not there
	/// (or a test asked for failures).
	[[nodiscard]] void* AllocateContainerMemory(std::size_t bytes) noexcept;

	void FreeContainerMemory(void* memory) noexcept;

	/// While set, every container allocation fails (for the out-of-memory paths of the tests).
	void SetContainerAllocationFailureForTest(bool fail) noexcept;

	/// The largest byte count of a container's element storage: 2^32 - 12.
	inline constexpr uint64 MaxContainerBytes = 4'294'967'284ULL;

	/// The most elements of the size a container may hold.
	[[nodiscard]] constexpr uint64 MaxContainerElements(const int32 elementSize) noexcept
	{
		return (elementSize < 1) ? MaxContainerBytes : (MaxContainerBytes / static_cast<uint64>(elementSize));
	}

	/// The template callback of the containers: refuses a void subtype, a value type that is not plain data and
	/// has no default constructor ("The subtype has no default constructor"), and a reference type that cannot be
	/// made without arguments ("The subtype has no default factory"); the messages go to the script engine under
	/// `section`, row 0. Sets `dontGarbageCollect` when no instance can take part in a reference cycle.
	[[nodiscard]] bool AcceptContainerSubtype(AngelScript::asITypeInfo* type, bool& dontGarbageCollect,
		const char* section);

	/// The element slots of one container instance type.
	class ContainerElements
	{
	public:
		ContainerElements() = default;

		explicit ContainerElements(AngelScript::asITypeInfo* containerType) noexcept;

		[[nodiscard]] AngelScript::asIScriptEngine* engine() const noexcept { return m_engine; }

		[[nodiscard]] int32 subTypeId() const noexcept { return m_subTypeId; }

		[[nodiscard]] AngelScript::asITypeInfo* subType() const noexcept { return m_subType; }

		/// One slot's size: a pointer for objects and handles, else the primitive's own size.
		[[nodiscard]] int32 slotSize() const noexcept { return m_slotSize; }

		[[nodiscard]] bool isObject() const noexcept { return m_isObject; }

		[[nodiscard]] bool isHandle() const noexcept { return m_isHandle; }

		/// Objects and handles (slots holding pointers).
		[[nodiscard]] bool holdsPointers() const noexcept { return m_isObject || m_isHandle; }

		/// New slots: zero for primitives and handles; a new object each for object types (when one cannot be
		/// made, that slot and the rest stay null and the others are not tried).
		void construct(std::byte* slots, uint64 count) const;

		/// Releases every object or handle of the slots.
		void destroy(std::byte* slots, uint64 count) const;

		/// Hands the collector what the slots refer to: each referenced object, or the references of each owned
		/// value that can take part in a cycle.
		void enumReferences(const std::byte* slots, uint64 count) const;

		/// Assigns the value at `value` (a primitive, a handle variable, or an object) to the slot.
		void assign(std::byte* slot, const void* value) const;

		/// The element a reference to the slot stands for: the owned object for object types, else the slot.
		[[nodiscard]] void* element(std::byte* slot) const noexcept
		{
			return m_isObject ? *reinterpret_cast<void**>(slot) : static_cast<void*>(slot);
		}

	private:
		AngelScript::asIScriptEngine* m_engine = nullptr;

		AngelScript::asITypeInfo* m_subType = nullptr;

		int32 m_subTypeId = 0;

		int32 m_slotSize = 0;

		bool m_isObject = false;

		bool m_isHandle = false;

		bool m_zeroObjects = false;
	};
}
