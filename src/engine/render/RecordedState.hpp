// velkor: internal
#pragma once
// What the 2D and the 3D command recorders share about their state commands: the elision rule, the lists' shrink at
// a frame's start and the handles kept alive until then.
#include <memory>
#include "engine/core/Array.hpp"
#include "engine/core/Types.hpp"

namespace vlk
{
	class IConstantBufferDetail;
}

namespace vlk::detail
{
	/// A command: its type and the index of its value in that type's list.
	template <class Kind>
	struct RecordedCommand
	{
		Kind type = Kind::Null;

		uint32 index = 0;

		[[nodiscard]] friend constexpr bool operator==(
			const RecordedCommand&, const RecordedCommand&) noexcept = default;
	};

	/// One constant-buffer upload: count Float4 values at offset in the recorder's data pool.
	template <class Stage>
	struct RecordedConstantBuffer
	{
		Stage stage{};

		uint32 slot = 0;

		uint32 offset = 0;

		uint32 count = 0;

		/// Keeps the back-end buffer alive until the reset.
		std::shared_ptr<IConstantBufferDetail> buffer;
	};

	/// Sets a state's current value. A change marks the state's bit in `pending`; a change back to the value last
	/// recorded (the list's last element) before the next flush clears it again, so it records nothing. True when the
	/// value is pending afterwards (the caller then keeps its handle alive).
	template <class Type>
	[[nodiscard]] inline bool ChangeState(
		uint64& pending, const uint64 bit, Type& current, const Array<Type>& recorded, const Type& value)
	{
		if (pending & bit)
		{
			current = value;
			if (value == recorded.back())
			{
				pending &= ~bit;
				return false;
			}
			return true;
		}
		if (value == current)
		{
			return false;
		}
		current = value;
		pending |= bit;
		return true;
	}

	/// A state that persists across frames keeps only its last recorded value.
	template <class Type>
	void ShrinkToLast(Array<Type>& list)
	{
		if (list.size() > 1)
		{
			list.erase(list.begin(), (list.end() - 1));
		}
	}

	/// A per-frame state starts again from its default.
	template <class Type>
	void ResetTo(Array<Type>& list, const Type& value)
	{
		// Cutting the tail of a list of plain values frees nothing and moves nothing (an empty list gets the value).
		list.resize(1, value);
		list.front() = value;
	}

	/// Holds a handle until the recorder's reset; one entry per ID.
	template <class Map, class Handle>
	void KeepAlive(Map& map, const Handle& handle)
	{
		map.try_emplace(handle.id(), handle);
	}

	/// Whether a command type lies in the range of `count` slot types that starts at `first` (samplers and textures of
	/// one stage), and its slot there.
	template <class Kind>
	[[nodiscard]] constexpr bool SlotOf(const uint32 type, const Kind first, const uint32 count, uint32& slot) noexcept
	{
		slot = (type - static_cast<uint32>(first));
		return ((static_cast<uint32>(first) <= type) && (slot < count));
	}
}
