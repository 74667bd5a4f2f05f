// velkor: internal
#pragma once
// The script types None_t (the constants none and unspecified) and Optional<T>. A binding returns an engine
// optional as "Optional<X>" through detail::ToScriptOptional and reads one through detail::FromScriptOptional
// (BindingHelpers.hpp), which use the constructors, opImplConv and value below.
#include <angelscript.h>
#include "engine/core/Types.hpp"

namespace vlk::detail
{
	/// The C++ parameter of a script None_t passed by value ("None_t = unspecified"): the library passes the
	/// one byte in a register, while g++ passes the empty std::nullopt_t in none, so a parameter of that type would
	/// shift every later argument.
	using ScriptNoneArgument = uint8;

	/// The object behind each Optional<T>: the instance type (one reference held) and a block holding 0 or 1
	/// element, stored as in the containers (primitives by width, handles counted, objects owned).
	class OptionalValueBox
	{
	public:
		/// Empty. A null type (no script running) gives a box that stays empty.
		explicit OptionalValueBox(AngelScript::asITypeInfo* type);

		/// Holding a copy of the element at `value` (for an Optional<String>, a String).
		OptionalValueBox(AngelScript::asITypeInfo* type, const void* value);

		OptionalValueBox(const OptionalValueBox& other);

		OptionalValueBox& operator=(const OptionalValueBox& other);

		~OptionalValueBox();

		/// Nothing for the box itself or a box of another instance type.
		OptionalValueBox& opAssign(const OptionalValueBox& other);

		OptionalValueBox& opAssign(const void* value);

		OptionalValueBox& assignNone(ScriptNoneArgument);

		[[nodiscard]] bool equalsNone(ScriptNoneArgument) const noexcept { return !has_value(); }

		/// The held element (the object for object types, else the slot); null with "Optional: Bad Optional
		/// access" when empty.
		[[nodiscard]] void* value();

		[[nodiscard]] const void* value() const;

		[[nodiscard]] const void* value_or(const void* fallback) const;

		[[nodiscard]] bool opImplConv() const noexcept { return has_value(); }

		[[nodiscard]] bool has_value() const noexcept;

		void reset();

		void reset(const void* value);

		[[nodiscard]] AngelScript::asITypeInfo* type() const noexcept { return m_type; }

	private:
		struct Block;

		[[nodiscard]] Block* makeBlock(uint32 count) const;

		void destroyBlock(Block* block) const;

		void store(const void* value);

		/// Makes the block hold `count` elements, keeping the value; the block stays when it has them already.
		/// False (the box unchanged) when memory ran out.
		bool resizeTo(uint32 count);

		AngelScript::asITypeInfo* m_type = nullptr;

		Block* m_block = nullptr;

		int32 m_elementSize = 0;

		int32 m_subTypeId = 0;
	};
}
