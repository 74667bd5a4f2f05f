// velkor: internal
#pragma once
// The script type Array<T>: a counted, garbage-collected sequence of any primitive, enum, value type, reference
// type or handle. Engine arrays cross into scripts as Array<T> through detail/BindingHelpers.hpp (ToScriptArray,
// FromScriptArray), which use ListFactory, size and opIndex below; a binding that returns "Array<X>@" hands the
// script the one reference a factory gives.
#include <angelscript.h>
#include "engine/script/detail/ScriptContainerSupport.hpp"

namespace AngelScript
{
	class CScriptArray
	{
	public:
		/// An empty array of the instance type (as "Array<Vec2>" names it); null when memory runs out.
		[[nodiscard]] static CScriptArray* Create(asITypeInfo* type);

		/// `length` new elements (zero, null handles, or default objects).
		[[nodiscard]] static CScriptArray* Create(asITypeInfo* type, asUINT length);

		/// `length` copies of the value at `value`.
		[[nodiscard]] static CScriptArray* Create(asITypeInfo* type, asUINT length, const void* value);

		/// From a list buffer: a 32-bit count, then the elements packed (primitives and plain values inline,
		/// pointers for handles and reference types, whose references the array takes over and clears in the
		/// list). Null with "Out of memory" when the array cannot be made.
		[[nodiscard]] static CScriptArray* ListFactory(asITypeInfo* type, void* list);

		CScriptArray(const CScriptArray&) = delete;
		CScriptArray& operator=(const CScriptArray&) = delete;

		void AddRef() const;

		void Release() const;

		[[nodiscard]] asITypeInfo* GetArrayObjectType() const noexcept { return m_type; }

		[[nodiscard]] int GetElementTypeId() const noexcept { return m_subTypeId; }

		[[nodiscard]] asUINT size() const noexcept;

		[[nodiscard]] asUINT capacity() const noexcept;

		[[nodiscard]] bool empty() const noexcept { return size() == 0; }

		/// The element: the value, the handle slot, or the owned object. Null with "Index out of bounds".
		[[nodiscard]] void* opIndex(asUINT index);

		[[nodiscard]] const void* opIndex(asUINT index) const;

		[[nodiscard]] void* front();

		[[nodiscard]] void* back();

		/// A uniformly drawn element; null with "Array: Index out of bounds" when empty.
		[[nodiscard]] void* choice();

		CScriptArray& opAssign(const CScriptArray& other);

		[[nodiscard]] bool opEquals(const CScriptArray& other) const;

		/// Raises the capacity to `length` exactly (never lowers it).
		void reserve(asUINT length);

		void resize(asUINT length);

		void insertAt(asUINT index, const void* value);

		void insertAt(asUINT index, const CScriptArray& other);

		void push_back(const void* value);

		void push_front(const void* value);

		void removeAt(asUINT index);

		void pop_back();

		void pop_front();

		/// Removes every element; the capacity stays.
		void clear();

		void sortAsc();

		void sortAsc(asUINT startAt, asUINT count);

		void sortDesc();

		void sortDesc(asUINT startAt, asUINT count);

		/// Sorts [startAt, startAt + count) (cut at the end) by the script's "less" callback.
		void sort(asIScriptFunction* less, asUINT startAt, asUINT count);

		void reverse();

		[[nodiscard]] int find(asUINT startAt, const void* value) const;

		[[nodiscard]] int findByRef(asUINT startAt, const void* value) const;

		// Garbage collection.
		[[nodiscard]] int GetRefCount() const noexcept { return m_refCount; }

		void SetFlag() noexcept { m_gcFlag = true; }

		[[nodiscard]] bool GetFlag() const noexcept { return m_gcFlag; }

		void EnumReferences(asIScriptEngine* engine);

		void ReleaseAllHandles(asIScriptEngine* engine);

		/// The element type's comparison and equality methods, looked up once per instance type.
		struct Cache;

	private:
		struct Buffer;

		CScriptArray(asITypeInfo* type, asUINT length, const void* value, void* list);

		virtual ~CScriptArray();

		[[nodiscard]] static CScriptArray* Make(asITypeInfo* type, asUINT length, const void* value, void* list);

		[[nodiscard]] std::byte* slot(asUINT index) const noexcept;

		[[nodiscard]] bool checkSize(vlk::uint64 count) const;

		[[nodiscard]] Buffer* allocateBuffer(vlk::uint64 capacity) const;

		/// Opens `delta` new elements at `at`, or removes -delta from there; false (nothing changed) on failure.
		bool resizeAt(vlk::int64 delta, asUINT at);

		void makeCache();

		[[nodiscard]] const Cache* cache() const noexcept;

		/// Whether the cache offers what find and the sorts need; sets the exception otherwise.
		[[nodiscard]] bool hasComparison(bool equalityWillDo) const;

		void sortRange(asUINT startAt, asUINT count, bool ascending);

		mutable int m_refCount = 1;

		mutable bool m_gcFlag = false;

		asITypeInfo* m_type = nullptr;

		Buffer* m_buffer = nullptr;

		int m_elementSize = 0;

		int m_subTypeId = 0;

		vlk::detail::ContainerElements m_elements;
	};

	/// Registers Array<class T> with its behaviours, methods, the "less" funcdef and the collector behaviours.
	void RegisterScriptArray(asIScriptEngine* engine);
}
