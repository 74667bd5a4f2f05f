// velkor: internal
#pragma once
// The wrapper shapes that the binding files share: construction, copy, list construction and destruction in
// memory the script engine owns; engine arrays and optionals to and from their script types; member-wise
// equality; the byte hash; script exceptions; the asset-handle and shared-pointer behaviours. Binding files
// include this header and angelscript.h; nothing public does.
#include <angelscript.h>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include "engine/core/Array.hpp"
#include "engine/core/Optional.hpp"
#include "engine/core/Types.hpp"

namespace AngelScript
{
	/// The script Array<T>. Used here through its list factory, `size` and `opIndex`.
	class CScriptArray;
}

namespace vlk
{
	class StringView;
}

namespace vlk::detail
{
	/// The object behind the script type Optional<T>. Used here through its constructors from the instance's
	/// type (empty, or holding a copy of the value at an address), `opImplConv` and `value`.
	class OptionalValueBox;

	// ---- construction and destruction in script-owned memory (asCALL_CDECL_OBJLAST, memory last) ----

	/// "void f()": a value-initialised object.
	template <class Type>
	void DefaultConstruct(Type* self)
	{
		new (self) Type();
	}

	/// "void f(double x, double y)" and the like: the object made from the values, field by field for plain
	/// records without constructors.
	template <class Type, class... Args>
	void ValueConstruct(Args... args, Type* self)
	{
		if constexpr (std::is_constructible_v<Type, Args...>)
		{
			new (self) Type(args...);
		}
		else
		{
			new (self) Type{ args... };
		}
	}

	/// "void f(const T& in)": a copy (the bytes of plain data).
	template <class Type>
	void CopyConstruct(const Type& other, Type* self)
	{
		new (self) Type(other);
	}

	/// "void f(const Point& in)" on a Vec2 and the like: the object converted from another type.
	template <class Type, class From>
	void ConvertConstruct(const From& from, Type* self)
	{
		new (self) Type(from);
	}

	/// "void f(const double& in) {double, double}": a list of fixed shape. The list's values lie one after
	/// another; they are taken in order, as the constructor's arguments.
	template <class Type, class Element, std::size_t Count>
	void FixedListConstruct(const void* list, Type* self)
	{
		static_assert(std::is_trivially_copyable_v<Element>);
		auto element = [list](const std::size_t i) {
			Element value;
			std::memcpy(&value, static_cast<const std::byte*>(list) + (i * sizeof(Element)), sizeof(Element));
			return value;
		};
		[&]<std::size_t... I>(std::index_sequence<I...>) {
			if constexpr (std::is_constructible_v<Type, decltype(element(I))...>)
			{
				new (self) Type(element(I)...);
			}
			else
			{
				new (self) Type{ element(I)... };
			}
		}(std::make_index_sequence<Count>{});
	}

	/// The elements of a variable-length list buffer: a 32-bit count, then the elements, packed.
	template <class Element>
	[[nodiscard]] Array<Element> ReadListBuffer(const void* list)
	{
		static_assert(std::is_trivially_copyable_v<Element>);
		uint32 count = 0;
		std::memcpy(&count, list, sizeof(count));
		Array<Element> elements(count);
		if (count != 0)
		{
			std::memcpy(static_cast<void*>(elements.data()), static_cast<const std::byte*>(list) + sizeof(count),
				count * sizeof(Element));
		}
		return elements;
	}

	/// "void f(const Vec2& in) {repeat Vec2}": the object made from the list's elements.
	template <class Type, class Element>
	void RepeatListConstruct(const void* list, Type* self)
	{
		new (self) Type(ReadListBuffer<Element>(list));
	}

	/// "void f()" destructor of a type that is not plain data.
	template <class Type>
	void Destruct(Type* self)
	{
		self->~Type();
	}

	/// The default constructor that stores 0 in a one-field integer value (TextureFormat).
	template <class Type>
	void DefaultConstruct1(Type* self)
	{
		static_assert(std::is_trivially_copyable_v<Type> && (sizeof(Type) <= sizeof(uint64)));
		std::memset(static_cast<void*>(self), 0, sizeof(Type));
	}

	/// Copy constructor of a type that is a shared pointer (VideoTexture): one owner more.
	template <class Pointer>
	void CopyConstructSharedPtr(const Pointer& other, Pointer* self)
	{
		new (self) Pointer(other);
	}

	/// Destructor of a type that is a shared pointer: one owner less.
	template <class Pointer>
	void DestructSharedPtr(Pointer* self)
	{
		self->~Pointer();
	}

	// ---- asset handles (Texture, DynamicTexture, Font, Audio), object last ----

	/// "bool opImplConv() const": not the empty asset.
	template <class Handle>
	[[nodiscard]] bool AssetHandleNotEmpty(const Handle* self)
	{
		return (self->id() != 0);
	}

	/// "bool isEmpty() const".
	template <class Handle>
	[[nodiscard]] bool AssetHandleIsEmpty(const Handle* self)
	{
		return (self->id() == 0);
	}

	/// "bool opEquals(const Texture& in)": the same asset; two empty handles are equal.
	template <class Handle>
	[[nodiscard]] bool AssetHandleEqualsID(const Handle& other, const Handle* self)
	{
		return (self->id() == other.id());
	}

	/// Destructor through the handle's virtual destructor, in place: the asset loses one owner.
	template <class Handle>
	void DestructAssetHandle(Handle* self)
	{
		self->~Handle();
	}

	// ---- equality and hash ----

	/// "bool opEquals(const T& in) const" of a plain record: == member by member in order, false at the first
	/// difference, so a NaN member is never equal, not even to itself.
	template <class Type, auto... Members>
	[[nodiscard]] bool MemberwiseEquals(const Type& other, const Type* self)
	{
		return ((self->*Members == other.*Members) && ...);
	}

	/// 64-bit FNV-1a of the bytes.
	[[nodiscard]] uint64 FNV1aHash(const void* data, std::size_t size) noexcept;

	/// "size_t hash() const" of a plain record: FNV-1a of its bytes, so 0.0 and -0.0 hash differently.
	template <class Type>
	[[nodiscard]] uint64 HashBytes(const Type* self)
	{
		static_assert(std::is_trivially_copyable_v<Type>);
		return FNV1aHash(self, sizeof(Type));
	}

	// ---- script exceptions ----

	/// Sets a script exception that the script may catch on the calling thread's running context; nothing when
	/// no script runs.
	void SetScriptException(const char* text);
	void SetScriptException(StringView text);

	// ---- engine arrays to and from script arrays ----

	/// The size of a list buffer of `count` elements: 4 + count × size, or the largest size when that overflows
	/// (or the count does not fit 32 bits), so that allocating it fails.
	[[nodiscard]] std::size_t ListBufferSize(std::size_t count, std::size_t elementSize) noexcept;

	/// Allocates a list buffer (through the hook below); null when that fails.
	[[nodiscard]] void* AllocateListBuffer(std::size_t bytes) noexcept;

	void FreeListBuffer(void* buffer) noexcept;

	/// The allocation behind AllocateListBuffer; tests make it fail. Null restores std::malloc. Returns the
	/// previous hook.
	using ListBufferAllocator = void* (*)(std::size_t bytes);
	ListBufferAllocator SetListBufferAllocatorForTest(ListBufferAllocator allocator) noexcept;

	/// The type of the running script's engine named by a declaration ("Array<Vec2>"); null when no script runs.
	[[nodiscard]] AngelScript::asITypeInfo* ActiveScriptType(const char* declaration);

	/// "Array<Vec2>@ f() const" and the like: a new script array (one reference, passed to the script) holding a
	/// copy of the engine array; null when the buffer cannot be allocated or no script runs.
	template <class Element, class ScriptArray = AngelScript::CScriptArray>
	[[nodiscard]] ScriptArray* ToScriptArray(const Array<Element>& elements, const char* arrayDeclaration)
	{
		static_assert(std::is_trivially_copyable_v<Element>, "array results carry plain data");
		AngelScript::asITypeInfo* type = ActiveScriptType(arrayDeclaration);
		if (!type)
		{
			return nullptr;
		}
		// A script element can be longer than the engine's (padded to a 4-byte step); the padding stays zero.
		const AngelScript::asITypeInfo* subType = type->GetSubType();
		const std::size_t stride = subType ? std::max<std::size_t>(subType->GetSize(), sizeof(Element)) : sizeof(Element);
		void* buffer = AllocateListBuffer(ListBufferSize(elements.size(), stride));
		if (!buffer)
		{
			return nullptr;
		}
		const auto count = static_cast<uint32>(elements.size());
		std::memcpy(buffer, &count, sizeof(count));
		std::byte* target = static_cast<std::byte*>(buffer) + sizeof(count);
		if (stride == sizeof(Element))
		{
			if (count != 0)
			{
				std::memcpy(target, elements.data(), count * sizeof(Element));
			}
		}
		else
		{
			std::memset(target, 0, count * stride);
			for (uint32 i = 0; i < count; ++i)
			{
				std::memcpy(target + i * stride, &elements[i], sizeof(Element));
			}
		}
		ScriptArray* array = ScriptArray::ListFactory(type, buffer);
		FreeListBuffer(buffer);
		return array;
	}

	/// "const Array<Vec2>& in": an engine array of the script array's elements, in order.
	template <class Element, class ScriptArray = AngelScript::CScriptArray>
	[[nodiscard]] Array<Element> FromScriptArray(const ScriptArray& array)
	{
		const uint32 count = array.size();
		Array<Element> elements(count);
		for (uint32 i = 0; i < count; ++i)
		{
			elements[i] = *static_cast<const Element*>(array.opIndex(i));
		}
		return elements;
	}

	/// As FromScriptArray, each element converted (a script Array<Point> for an engine Array<Vec2>).
	template <class Element, class ScriptElement, class ScriptArray = AngelScript::CScriptArray>
	[[nodiscard]] Array<Element> FromScriptArrayConverted(const ScriptArray& array)
	{
		const uint32 count = array.size();
		Array<Element> elements(count);
		for (uint32 i = 0; i < count; ++i)
		{
			elements[i] = Element(*static_cast<const ScriptElement*>(array.opIndex(i)));
		}
		return elements;
	}

	// ---- engine optionals to and from script optionals ----

	/// "Optional<Vec2> f() const" and the like: the script optional, holding a copy of the value or empty. Built
	/// in the result memory the script engine provides (returned by value).
	template <class Value, class Box = OptionalValueBox>
	[[nodiscard]] Box ToScriptOptional(const Optional<Value>& value, const char* optionalDeclaration)
	{
		AngelScript::asITypeInfo* type = ActiveScriptType(optionalDeclaration);
		return value.has_value() ? Box(type, static_cast<const void*>(&*value)) : Box(type);
	}

	/// "const Optional<Rect>& in": the engine optional of the script one.
	template <class Value, class Box = OptionalValueBox>
	[[nodiscard]] Optional<Value> FromScriptOptional(const Box& box)
	{
		if (!box.opImplConv())
		{
			return none;
		}
		return *static_cast<const Value*>(box.value());
	}
}
