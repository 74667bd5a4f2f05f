// Array<T> for scripts, registered into each script engine by RegisterScriptArray from the host's registration
// table; the engine's own arrays cross into it through detail/BindingHelpers.hpp. Every method runs on the thread of
// the script that calls it. Nothing here throws into the library: a failure sets the script exception ("Index out of
// bounds", "Out of memory", "Too large array size") instead, and a size change that fails leaves the array as it was.
// Comparisons of object elements call back into the script (opCmp, opEquals, a sort's `less`) through
// ScriptNestedCalls: a call that raises counts as unequal or not less (and ends a pass of the callback sort), and
// one that is aborted ends the search or the sort.
#include "engine/script/ScriptArray.hpp"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>
#include "engine/core/DefaultRNG.hpp"
#include "engine/core/RandomDistributions.hpp"
#include "engine/script/detail/BindingHelpers.hpp"
#include "engine/script/detail/ScriptNestedCall.hpp"

using vlk::int64;
using vlk::uint32;
using vlk::uint64;
using vlk::detail::AllocateContainerMemory;
using vlk::detail::FreeContainerMemory;
using vlk::detail::ScriptNestedCalls;
using vlk::detail::SetScriptException;

namespace AngelScript
{
	namespace
	{
		// The memory layout: one block per array from the library's allocator, holding a Buffer header (capacity,
		// then count: 8 bytes, so that the slots after it are 8-byte aligned), the slots, and 8 zeroed bytes past
		// the last slot. A slot is a primitive at its own width, or a pointer for a handle and for an owned object
		// (a value or reference type held by value, each in an allocation of its own made by the library). Slots are
		// therefore moved with memcpy and memmove alone: the elements that stay when the array grows, shrinks or is
		// sorted are never copied, and an owned object stays where it is while its slot moves.

		/// Type user data key of the comparison cache of an Array<T> instance type.
		constexpr asPWORD CacheKey = 1000;

		/// The slots' header: capacity, then count; the slots follow, 8-byte aligned.
		constexpr std::size_t HeaderBytes = 8;

		/// Spare bytes after the last slot: the library reads some values in whole words.
		constexpr std::size_t TailBytes = 8;

		[[nodiscard]] bool IsFloat(const int typeId) noexcept { return typeId == asTYPEID_FLOAT; }

		[[nodiscard]] bool IsDouble(const int typeId) noexcept { return typeId == asTYPEID_DOUBLE; }

		template <class Value>
		[[nodiscard]] Value Load(const void* at) noexcept
		{
			Value value;
			std::memcpy(&value, at, sizeof(Value));
			return value;
		}

		[[nodiscard]] void* LoadPointer(const void* at) noexcept { return Load<void*>(at); }

		/// Primitive equality at the element's width; floats as numbers (NaN unequal, 0.0 equal to -0.0).
		[[nodiscard]] bool PrimitiveEquals(const int typeId, const int size, const void* a, const void* b) noexcept
		{
			if (IsFloat(typeId))
			{
				return Load<float>(a) == Load<float>(b);
			}
			if (IsDouble(typeId))
			{
				return Load<double>(a) == Load<double>(b);
			}
			return std::memcmp(a, b, static_cast<std::size_t>(size)) == 0;
		}

		template <class Value>
		void SortValues(std::byte* begin, const std::size_t count, const bool ascending)
		{
			auto* first = reinterpret_cast<Value*>(begin);
			Value* last = first + count;
			if constexpr (std::is_floating_point_v<Value>)
			{
				// What a stable insertion sort gives: nothing crosses a NaN (no NaN is less, nothing is less than
				// one), so each stretch between NaNs is sorted on its own, stably (0.0 and -0.0 keep their order).
				auto stretch = first;
				while (stretch != last)
				{
					auto end = std::find_if(stretch, last, [](const Value v) { return std::isnan(v); });
					if (ascending)
					{
						std::stable_sort(stretch, end, std::less<Value>{});
					}
					else
					{
						std::stable_sort(stretch, end, std::greater<Value>{});
					}
					stretch = (end == last) ? last : (end + 1);
				}
			}
			else if (ascending)
			{
				// Equal integers cannot be told apart, so an unstable sort gives the stable result.
				std::sort(first, last, std::less<Value>{});
			}
			else
			{
				std::sort(first, last, std::greater<Value>{});
			}
		}

		void SortPrimitives(const int typeId, const int size, std::byte* begin, const std::size_t count,
			const bool ascending)
		{
			switch (typeId)
			{
			case asTYPEID_BOOL:
			case asTYPEID_UINT8:
				return SortValues<vlk::uint8>(begin, count, ascending);
			case asTYPEID_INT8:
				return SortValues<vlk::int8>(begin, count, ascending);
			case asTYPEID_INT16:
				return SortValues<vlk::int16>(begin, count, ascending);
			case asTYPEID_UINT16:
				return SortValues<vlk::uint16>(begin, count, ascending);
			case asTYPEID_UINT32:
				return SortValues<uint32>(begin, count, ascending);
			case asTYPEID_INT64:
				return SortValues<int64>(begin, count, ascending);
			case asTYPEID_UINT64:
				return SortValues<uint64>(begin, count, ascending);
			case asTYPEID_FLOAT:
				return SortValues<float>(begin, count, ascending);
			case asTYPEID_DOUBLE:
				return SortValues<double>(begin, count, ascending);
			default:
				// int32 and every enum.
				if (size == 4)
				{
					SortValues<vlk::int32>(begin, count, ascending);
				}
				return;
			}
		}

		/// A stable merge sort whose every index stays in bounds whatever the comparison answers, so that a script
		/// comparison that is inconsistent, fails or stops half-way still leaves a permutation. Runs of 16 are
		/// sorted by insertion, then merged bottom-up between the array and a scratch copy; a tie takes the left
		/// element, which keeps equal elements in their order.
		template <class Less>
		void MergeSortPointers(void** data, const std::size_t count, Less less)
		{
			constexpr std::size_t Run = 16;
			for (std::size_t start = 0; start < count; start += Run)
			{
				const std::size_t end = std::min(count, start + Run);
				for (std::size_t i = start + 1; i < end; ++i)
				{
					void* taken = data[i];
					std::size_t j = i;
					while ((j > start) && less(taken, data[j - 1]))
					{
						data[j] = data[j - 1];
						--j;
					}
					data[j] = taken;
				}
			}
			if (count <= Run)
			{
				return;
			}
			std::vector<void*> scratch(count);
			void** from = data;
			void** to = scratch.data();
			for (std::size_t width = Run; width < count; width *= 2)
			{
				for (std::size_t left = 0; left < count; left += 2 * width)
				{
					const std::size_t middle = std::min(count, left + width);
					const std::size_t right = std::min(count, left + (2 * width));
					std::size_t a = left;
					std::size_t b = middle;
					std::size_t out = left;
					while ((a < middle) && (b < right))
					{
						to[out++] = less(from[b], from[a]) ? from[b++] : from[a++];
					}
					while (a < middle)
					{
						to[out++] = from[a++];
					}
					while (b < right)
					{
						to[out++] = from[b++];
					}
				}
				std::swap(from, to);
			}
			if (from != data)
			{
				std::memcpy(data, from, count * sizeof(void*));
			}
		}

		void CleanUpCache(asITypeInfo* type);
	}

	struct CScriptArray::Buffer
	{
		asDWORD capacity;

		asDWORD count;
	};

	struct CScriptArray::Cache
	{
		asIScriptFunction* compare = nullptr;

		asIScriptFunction* equals = nullptr;

		/// 0 found, asNO_FUNCTION none, asMULTIPLE_FUNCTIONS more than one.
		int compareStatus = 0;

		int equalsStatus = 0;

		/// The argument is a handle (else a reference).
		bool compareTakesHandle = false;

		bool equalsTakesHandle = false;
	};

	namespace
	{
		void CleanUpCache(asITypeInfo* type)
		{
			if (void* cache = type->GetUserData(CacheKey))
			{
				FreeContainerMemory(cache);
			}
		}
	}

	CScriptArray* CScriptArray::Make(asITypeInfo* type, const asUINT length, const void* value, void* list)
	{
		void* memory = AllocateContainerMemory(sizeof(CScriptArray));
		if (!memory)
		{
			SetScriptException("Out of memory");
			return nullptr;
		}
		auto* made = new (memory) CScriptArray(type, length, value, list);
		// The library must not receive an object from a factory that raised an exception (it asserts on it).
		if (asIScriptContext* context = asGetActiveContext(); context && (context->GetState() == asEXECUTION_EXCEPTION))
		{
			made->Release();
			return nullptr;
		}
		return made;
	}

	CScriptArray* CScriptArray::Create(asITypeInfo* type) { return Make(type, 0, nullptr, nullptr); }

	CScriptArray* CScriptArray::Create(asITypeInfo* type, const asUINT length)
	{
		return Make(type, length, nullptr, nullptr);
	}

	CScriptArray* CScriptArray::Create(asITypeInfo* type, const asUINT length, const void* value)
	{
		return Make(type, length, value, nullptr);
	}

	CScriptArray* CScriptArray::ListFactory(asITypeInfo* type, void* list) { return Make(type, 0, nullptr, list); }

	CScriptArray::CScriptArray(asITypeInfo* type, asUINT length, const void* value, void* list)
		: m_type{ type },
		  m_elements{ type }
	{
		m_type->AddRef();
		m_subTypeId = m_elements.subTypeId();
		m_elementSize = m_elements.slotSize();
		if (m_elements.holdsPointers())
		{
			makeCache();
		}
		if (list)
		{
			std::memcpy(&length, list, sizeof(asUINT));
		}
		if (!checkSize(length))
		{
			return;
		}
		m_buffer = allocateBuffer(length);
		if (!m_buffer)
		{
			SetScriptException("Out of memory");
			return;
		}
		m_buffer->count = length;
		std::byte* slots = slot(0);
		if (list)
		{
			auto* source = static_cast<std::byte*>(list) + sizeof(asUINT);
			const bool takesPointers =
				m_elements.isHandle() || (m_elements.isObject() && ((m_elements.subType()->GetFlags() & asOBJ_REF) != 0));
			if (!m_elements.holdsPointers() || takesPointers)
			{
				// The array takes over the list's references; the list must not release them.
				std::memcpy(slots, source, static_cast<std::size_t>(length) * static_cast<std::size_t>(m_elementSize));
				if (takesPointers)
				{
					std::memset(source, 0, static_cast<std::size_t>(length) * sizeof(void*));
				}
			}
			else
			{
				m_elements.construct(slots, length);
				const auto valueSize = static_cast<std::size_t>(m_elements.subType()->GetSize());
				for (asUINT i = 0; i < length; ++i)
				{
					m_elements.assign(slot(i), source + (i * valueSize));
				}
			}
		}
		else
		{
			m_elements.construct(slots, length);
			if (value)
			{
				for (asUINT i = 0; i < length; ++i)
				{
					m_elements.assign(slot(i), value);
				}
			}
		}
		if ((m_type->GetFlags() & asOBJ_GC) != 0)
		{
			m_type->GetEngine()->NotifyGarbageCollectorOfNewObject(this, m_type);
		}
	}

	CScriptArray::~CScriptArray()
	{
		if (m_buffer)
		{
			m_elements.destroy(slot(0), m_buffer->count);
			FreeContainerMemory(m_buffer);
		}
		m_type->Release();
	}

	void CScriptArray::AddRef() const
	{
		m_gcFlag = false;
		asAtomicInc(m_refCount);
	}

	void CScriptArray::Release() const
	{
		m_gcFlag = false;
		if (asAtomicDec(m_refCount) == 0)
		{
			auto* self = const_cast<CScriptArray*>(this);
			self->~CScriptArray();
			FreeContainerMemory(self);
		}
	}

	asUINT CScriptArray::size() const noexcept { return m_buffer ? m_buffer->count : 0; }

	asUINT CScriptArray::capacity() const noexcept { return m_buffer ? m_buffer->capacity : 0; }

	std::byte* CScriptArray::slot(const asUINT index) const noexcept
	{
		return reinterpret_cast<std::byte*>(m_buffer) + HeaderBytes +
			(static_cast<std::size_t>(index) * static_cast<std::size_t>(m_elementSize));
	}

	bool CScriptArray::checkSize(const uint64 count) const
	{
		if (count > vlk::detail::MaxContainerElements(m_elementSize))
		{
			SetScriptException("Too large array size");
			return false;
		}
		return true;
	}

	CScriptArray::Buffer* CScriptArray::allocateBuffer(const uint64 capacity) const
	{
		const uint64 bytes = HeaderBytes + (capacity * static_cast<uint64>(m_elementSize)) + TailBytes;
		auto* buffer = static_cast<Buffer*>(AllocateContainerMemory(static_cast<std::size_t>(bytes)));
		if (buffer)
		{
			buffer->capacity = static_cast<asDWORD>(capacity);
			buffer->count = 0;
			std::memset(reinterpret_cast<std::byte*>(buffer) + bytes - TailBytes, 0, TailBytes);
		}
		return buffer;
	}

	bool CScriptArray::resizeAt(int64 delta, asUINT at)
	{
		if (!m_buffer || (delta == 0))
		{
			return m_buffer != nullptr;
		}
		const uint64 count = m_buffer->count;
		const auto size = static_cast<std::size_t>(m_elementSize);
		if (delta < 0)
		{
			delta = std::max<int64>(delta, -static_cast<int64>(count));
			const uint64 removed = static_cast<uint64>(-delta);
			at = static_cast<asUINT>(std::min<uint64>(at, count - removed));
			m_elements.destroy(slot(at), removed);
			std::memmove(slot(at), slot(at) + (removed * size), static_cast<std::size_t>(count - at - removed) * size);
			m_buffer->count = static_cast<asDWORD>(count - removed);
			return true;
		}

		const uint64 added = static_cast<uint64>(delta);
		const uint64 newCount = count + added;
		if (!checkSize(newCount))
		{
			return false;
		}
		at = static_cast<asUINT>(std::min<uint64>(at, count));
		if (newCount > m_buffer->capacity)
		{
			// Growth is geometric, so that appending in a loop stays linear.
			const uint64 grown = static_cast<uint64>(m_buffer->capacity) + (m_buffer->capacity / 2);
			const uint64 capacity =
				std::min(std::max(newCount, grown), vlk::detail::MaxContainerElements(m_elementSize));
			Buffer* buffer = allocateBuffer(capacity);
			if (!buffer)
			{
				SetScriptException("Out of memory");
				return false;
			}
			Buffer* old = m_buffer;
			std::byte* oldSlots = slot(0);
			m_buffer = buffer;
			std::memcpy(slot(0), oldSlots, at * size);
			std::memcpy(slot(at) + (added * size), oldSlots + (at * size), static_cast<std::size_t>(count - at) * size);
			FreeContainerMemory(old);
		}
		else
		{
			std::memmove(slot(at) + (added * size), slot(at), static_cast<std::size_t>(count - at) * size);
		}
		m_buffer->count = static_cast<asDWORD>(newCount);
		m_elements.construct(slot(at), added);
		return true;
	}

	void* CScriptArray::opIndex(const asUINT index)
	{
		if (!m_buffer || (index >= m_buffer->count))
		{
			SetScriptException("Index out of bounds");
			return nullptr;
		}
		void* element = m_elements.element(slot(index));
		if (!element)
		{
			// An object that could not be made when its slot was.
			SetScriptException("Null pointer access");
		}
		return element;
	}

	const void* CScriptArray::opIndex(const asUINT index) const { return const_cast<CScriptArray*>(this)->opIndex(index); }

	void* CScriptArray::front()
	{
		if (empty())
		{
			SetScriptException("Index out of bounds");
			return nullptr;
		}
		return opIndex(0);
	}

	void* CScriptArray::back() { return opIndex(size() - 1); }

	void* CScriptArray::choice()
	{
		const asUINT count = size();
		if (count == 0)
		{
			SetScriptException("Array: Index out of bounds");
			return nullptr;
		}
		return opIndex(vlk::detail::UniformUnsigned<uint32>(count - 1, vlk::GetDefaultRNG()));
	}

	CScriptArray& CScriptArray::opAssign(const CScriptArray& other)
	{
		if ((&other == this) || (other.m_type != m_type))
		{
			return *this;
		}
		const asUINT count = other.size();
		resize(count);
		if (size() == count)
		{
			for (asUINT i = 0; i < count; ++i)
			{
				m_elements.assign(slot(i), m_elements.element(other.slot(i)));
			}
		}
		return *this;
	}

	void CScriptArray::reserve(const asUINT length)
	{
		if (!m_buffer || (length <= m_buffer->capacity) || !checkSize(length))
		{
			return;
		}
		Buffer* buffer = allocateBuffer(length);
		if (!buffer)
		{
			SetScriptException("Out of memory");
			return;
		}
		Buffer* old = m_buffer;
		std::byte* oldSlots = slot(0);
		m_buffer = buffer;
		m_buffer->count = old->count;
		std::memcpy(slot(0), oldSlots, static_cast<std::size_t>(old->count) * static_cast<std::size_t>(m_elementSize));
		FreeContainerMemory(old);
	}

	void CScriptArray::resize(const asUINT length)
	{
		const asUINT count = size();
		(void)resizeAt(static_cast<int64>(length) - static_cast<int64>(count), std::min(count, length));
	}

	void CScriptArray::insertAt(const asUINT index, const void* value)
	{
		if (!m_buffer || (index > m_buffer->count))
		{
			SetScriptException("Index out of bounds");
			return;
		}
		// With unsafe references the value may be one of our own slots, which growing frees: keep a copy of a
		// primitive or a handle first (an owned object stays where it is).
		uint64 copy = 0;
		if (!m_elements.isObject())
		{
			std::memcpy(&copy, value, static_cast<std::size_t>(m_elementSize));
			value = &copy;
		}
		if (resizeAt(1, index))
		{
			m_elements.assign(slot(index), value);
		}
	}

	void CScriptArray::insertAt(const asUINT index, const CScriptArray& other)
	{
		if (other.m_type != m_type)
		{
			SetScriptException("Mismatching array types");
			return;
		}
		if (!m_buffer || (index > m_buffer->count))
		{
			SetScriptException("Index out of bounds");
			return;
		}
		const asUINT inserted = other.size();
		if (!resizeAt(inserted, index))
		{
			return;
		}
		for (asUINT n = 0; n < inserted; ++n)
		{
			// Inserting an array into itself: the elements from `index` on have moved up by the inserted count.
			const asUINT from = (&other != this) ? n : ((n < index) ? n : (n + inserted));
			m_elements.assign(slot(index + n), m_elements.element(other.slot(from)));
		}
	}

	void CScriptArray::push_back(const void* value) { insertAt(size(), value); }

	void CScriptArray::push_front(const void* value) { insertAt(0, value); }

	void CScriptArray::removeAt(const asUINT index)
	{
		if (index >= size())
		{
			SetScriptException("Index out of bounds");
			return;
		}
		(void)resizeAt(-1, index);
	}

	void CScriptArray::pop_back()
	{
		if (empty())
		{
			SetScriptException("Index out of bounds");
			return;
		}
		(void)resizeAt(-1, size() - 1);
	}

	void CScriptArray::pop_front()
	{
		if (empty())
		{
			SetScriptException("Index out of bounds");
			return;
		}
		(void)resizeAt(-1, 0);
	}

	void CScriptArray::clear() { (void)resizeAt(-static_cast<int64>(size()), 0); }

	void CScriptArray::reverse()
	{
		const asUINT count = size();
		const auto bytes = static_cast<std::size_t>(m_elementSize);
		std::byte swap[sizeof(uint64)];
		for (asUINT i = 0; i < count / 2; ++i)
		{
			std::memcpy(swap, slot(i), bytes);
			std::memcpy(slot(i), slot(count - 1 - i), bytes);
			std::memcpy(slot(count - 1 - i), swap, bytes);
		}
	}

	// ---- comparisons ----

	// The element type's opCmp and opEquals, looked up once per Array<T> instance type and kept in the type's user
	// data under CacheKey until the type goes (CleanUpCache). The check is repeated under the library's exclusive
	// lock, so that two arrays made at once do not both fill it. A method qualifies when it takes one parameter of
	// the element type, by "&in" reference or as a handle, and returns int (opCmp) or bool (opEquals); for elements
	// that are handles to const only const methods with const parameters do. Two qualifying methods of one name
	// leave that method out and mark it asMULTIPLE_FUNCTIONS, which the error texts of hasComparison then name.
	void CScriptArray::makeCache()
	{
		if (m_type->GetUserData(CacheKey))
		{
			return;
		}
		asAcquireExclusiveLock();
		if (m_type->GetUserData(CacheKey))
		{
			asReleaseExclusiveLock();
			return;
		}
		void* memory = AllocateContainerMemory(sizeof(Cache));
		if (!memory)
		{
			asReleaseExclusiveLock();
			SetScriptException("Out of memory");
			return;
		}
		auto* cache = new (memory) Cache{};
		const asITypeInfo* subType = m_elements.subType();
		const bool mustBeConst = (m_subTypeId & asTYPEID_HANDLETOCONST) != 0;
		constexpr int HandleBits = asTYPEID_OBJHANDLE | asTYPEID_HANDLETOCONST;
		for (asUINT i = 0; i < subType->GetMethodCount(); ++i)
		{
			asIScriptFunction* function = subType->GetMethodByIndex(i);
			if ((function->GetParamCount() != 1) || (mustBeConst && !function->IsReadOnly()))
			{
				continue;
			}
			asDWORD returnFlags = 0;
			const int returnTypeId = function->GetReturnTypeId(&returnFlags);
			if (returnFlags != asTM_NONE)
			{
				continue;
			}
			const bool isCompare = (returnTypeId == asTYPEID_INT32) && (std::strcmp(function->GetName(), "opCmp") == 0);
			const bool isEquals = (returnTypeId == asTYPEID_BOOL) && (std::strcmp(function->GetName(), "opEquals") == 0);
			if (!isCompare && !isEquals)
			{
				continue;
			}
			int paramTypeId = 0;
			asDWORD paramFlags = 0;
			function->GetParam(0, &paramTypeId, &paramFlags);
			if ((paramTypeId & ~HandleBits) != (m_subTypeId & ~HandleBits))
			{
				continue;
			}
			const bool isHandle = (paramTypeId & asTYPEID_OBJHANDLE) != 0;
			if ((paramFlags & asTM_INREF) != 0)
			{
				if (isHandle || (mustBeConst && ((paramFlags & asTM_CONST) == 0)))
				{
					continue;
				}
			}
			else if (!isHandle || (mustBeConst && ((paramTypeId & asTYPEID_HANDLETOCONST) == 0)))
			{
				continue;
			}
			asIScriptFunction*& found = isCompare ? cache->compare : cache->equals;
			int& status = isCompare ? cache->compareStatus : cache->equalsStatus;
			if (status == asMULTIPLE_FUNCTIONS)
			{
				continue;
			}
			if (found)
			{
				found = nullptr;
				status = asMULTIPLE_FUNCTIONS;
				continue;
			}
			found = function;
			(isCompare ? cache->compareTakesHandle : cache->equalsTakesHandle) = isHandle && ((paramFlags & asTM_INREF) == 0);
		}
		if (!cache->compare && (cache->compareStatus == 0))
		{
			cache->compareStatus = asNO_FUNCTION;
		}
		if (!cache->equals && (cache->equalsStatus == 0))
		{
			cache->equalsStatus = asNO_FUNCTION;
		}
		m_type->SetUserData(cache, CacheKey);
		asReleaseExclusiveLock();
	}

	const CScriptArray::Cache* CScriptArray::cache() const noexcept
	{
		return static_cast<const Cache*>(m_type->GetUserData(CacheKey));
	}

	bool CScriptArray::hasComparison(const bool equalityWillDo) const
	{
		const Cache* found = cache();
		if (!found)
		{
			SetScriptException("Out of memory");
			return false;
		}
		const char* pattern = nullptr;
		if (equalityWillDo)
		{
			if (found->equals || found->compare)
			{
				return true;
			}
			pattern = (found->equalsStatus == asMULTIPLE_FUNCTIONS)
				? "Type '%s' has multiple matching opEquals or opCmp methods"
				: "Type '%s' does not have a matching opEquals or opCmp method";
		}
		else
		{
			if (found->compare)
			{
				return true;
			}
			pattern = (found->compareStatus == asMULTIPLE_FUNCTIONS) ? "Type '%s' has multiple matching opCmp methods"
																	 : "Type '%s' does not have a matching opCmp method";
		}
		char text[512];
		std::snprintf(text, sizeof(text), pattern, m_elements.subType()->GetName());
		SetScriptException(text);
		return false;
	}

	namespace
	{
		/// Runs one of the element type's comparison methods on `object` with `argument`.
		[[nodiscard]] bool CallMethod(ScriptNestedCalls& calls, asIScriptFunction* method, const bool takesHandle,
			void* object, void* argument)
		{
			return calls.call(method, [&](asIScriptContext* context) {
				context->SetObject(object);
				if (takesHandle)
				{
					context->SetArgObject(0, argument);
				}
				else
				{
					context->SetArgAddress(0, argument);
				}
			});
		}

		/// Element equality of two element objects through the cached methods (opEquals, else opCmp).
		[[nodiscard]] bool ObjectsEqual(ScriptNestedCalls& calls, const CScriptArray::Cache& cache, void* a, void* b)
		{
			if (!a || !b || calls.stopped())
			{
				return false;
			}
			if (cache.equals)
			{
				return CallMethod(calls, cache.equals, cache.equalsTakesHandle, a, b) &&
					(calls.context()->GetReturnByte() != 0);
			}
			if (cache.compare)
			{
				return CallMethod(calls, cache.compare, cache.compareTakesHandle, a, b) &&
					(static_cast<int>(calls.context()->GetReturnDWord()) == 0);
			}
			return false;
		}
	}

	int CScriptArray::find(const asUINT startAt, const void* value) const
	{
		if (m_elements.holdsPointers() && !hasComparison(true))
		{
			return -1;
		}
		const asUINT count = size();
		if (!m_elements.holdsPointers())
		{
			for (asUINT i = startAt; i < count; ++i)
			{
				if (PrimitiveEquals(m_subTypeId, m_elementSize, slot(i), value))
				{
					return static_cast<int>(i);
				}
			}
			return -1;
		}
		ScriptNestedCalls calls{ m_type->GetEngine() };
		void* wanted = m_elements.isHandle() ? LoadPointer(value) : const_cast<void*>(value);
		for (asUINT i = startAt; (i < count) && !calls.stopped(); ++i)
		{
			void* element = LoadPointer(slot(i));
			if ((m_elements.isHandle() && (element == wanted)) || ObjectsEqual(calls, *cache(), element, wanted))
			{
				return static_cast<int>(i);
			}
		}
		return -1;
	}

	int CScriptArray::findByRef(const asUINT startAt, const void* value) const
	{
		const asUINT count = size();
		const void* wanted = m_elements.isHandle() ? LoadPointer(value) : value;
		for (asUINT i = startAt; i < count; ++i)
		{
			const void* element = m_elements.isHandle() ? LoadPointer(slot(i)) : m_elements.element(slot(i));
			if (element == wanted)
			{
				return static_cast<int>(i);
			}
		}
		return -1;
	}

	bool CScriptArray::opEquals(const CScriptArray& other) const
	{
		if ((other.m_type != m_type) || (other.size() != size()))
		{
			return false;
		}
		const asUINT count = size();
		if (!m_elements.holdsPointers())
		{
			for (asUINT i = 0; i < count; ++i)
			{
				if (!PrimitiveEquals(m_subTypeId, m_elementSize, slot(i), other.slot(i)))
				{
					return false;
				}
			}
			return true;
		}
		std::optional<ScriptNestedCalls> calls;
		const Cache* methods = cache();
		for (asUINT i = 0; i < count; ++i)
		{
			void* a = LoadPointer(slot(i));
			void* b = LoadPointer(other.slot(i));
			if (m_elements.isHandle() && (a == b))
			{
				continue;
			}
			if (!methods || !(methods->equals || methods->compare))
			{
				return false;
			}
			if (!calls)
			{
				calls.emplace(m_type->GetEngine());
			}
			if (!ObjectsEqual(*calls, *methods, a, b))
			{
				return false;
			}
		}
		return true;
	}

	void CScriptArray::sortAsc() { sortRange(0, size(), true); }

	void CScriptArray::sortAsc(const asUINT startAt, const asUINT count) { sortRange(startAt, count, true); }

	void CScriptArray::sortDesc() { sortRange(0, size(), false); }

	void CScriptArray::sortDesc(const asUINT startAt, const asUINT count) { sortRange(startAt, count, false); }

	void CScriptArray::sortRange(const asUINT startAt, const asUINT count, const bool ascending)
	{
		if (m_elements.holdsPointers() && !hasComparison(false))
		{
			return;
		}
		if (count < 2)
		{
			return;
		}
		if ((startAt >= size()) || ((static_cast<uint64>(startAt) + count) > size()))
		{
			SetScriptException("Index out of bounds");
			return;
		}
		if (!m_elements.holdsPointers())
		{
			SortPrimitives(m_subTypeId, m_elementSize, slot(startAt), count, ascending);
			return;
		}
		const Cache& methods = *cache();
		ScriptNestedCalls calls{ m_type->GetEngine() };
		auto less = [&](void* a, void* b) {
			if (!ascending)
			{
				std::swap(a, b);
			}
			if (!a)
			{
				return true;
			}
			if (!b || calls.stopped())
			{
				return false;
			}
			return CallMethod(calls, methods.compare, methods.compareTakesHandle, a, b) &&
				(static_cast<int>(calls.context()->GetReturnDWord()) < 0);
		};
		std::vector<void*> pointers(count);
		std::memcpy(pointers.data(), slot(startAt), count * sizeof(void*));
		MergeSortPointers(pointers.data(), count, less);
		std::memcpy(slot(startAt), pointers.data(), count * sizeof(void*));
	}

	// A selection sort: `less` is called on the elements where they lie (the callback receives references into the
	// slots) and elements move only by swapping two slots. It makes quadratically many calls, but a callback that
	// raises, is aborted or answers inconsistently still leaves every element in the array exactly once. A call that
	// raises ends its pass (the pass's swap still happens), an aborted one the sort.
	void CScriptArray::sort(asIScriptFunction* less, const asUINT startAt, const asUINT count)
	{
		if (!less || (count < 2))
		{
			return;
		}
		if (startAt >= size())
		{
			SetScriptException("Index out of bounds");
			return;
		}
		const asUINT end = static_cast<asUINT>(std::min<uint64>(
			std::min<uint64>(static_cast<uint64>(startAt) + count, 0xFFFFFFFFULL), size()));
		const auto bytes = static_cast<std::size_t>(m_elementSize);
		std::byte swap[sizeof(uint64)];
		ScriptNestedCalls calls{ m_type->GetEngine() };
		for (asUINT i = startAt; (i + 1 < end) && !calls.stopped(); ++i)
		{
			asUINT best = i;
			for (asUINT j = i + 1; j < end; ++j)
			{
				const bool finished = calls.call(less, [&](asIScriptContext* context) {
					context->SetArgAddress(0, m_elements.element(slot(j)));
					context->SetArgAddress(1, m_elements.element(slot(best)));
				});
				if (!finished)
				{
					break;
				}
				if (calls.context()->GetReturnByte() != 0)
				{
					best = j;
				}
			}
			if (best != i)
			{
				std::memcpy(swap, slot(i), bytes);
				std::memcpy(slot(i), slot(best), bytes);
				std::memcpy(slot(best), swap, bytes);
			}
		}
	}

	// ---- garbage collection ----

	void CScriptArray::EnumReferences(asIScriptEngine*)
	{
		if (m_buffer)
		{
			m_elements.enumReferences(slot(0), m_buffer->count);
		}
	}

	void CScriptArray::ReleaseAllHandles(asIScriptEngine*) { clear(); }

	// ---- registration ----

	namespace
	{
		bool TemplateCallback(asITypeInfo* type, bool& dontGarbageCollect)
		{
			return vlk::detail::AcceptContainerSubtype(type, dontGarbageCollect, "Array");
		}

		CScriptArray* Factory(asITypeInfo* type) { return CScriptArray::Create(type); }

		CScriptArray* FactoryLength(asITypeInfo* type, const asUINT length) { return CScriptArray::Create(type, length); }

		CScriptArray* FactoryValue(asITypeInfo* type, const asUINT length, const void* value)
		{
			return CScriptArray::Create(type, length, value);
		}

		CScriptArray& ShiftLeft(const void* value, CScriptArray* self)
		{
			self->push_back(value);
			return *self;
		}

		int Find(const void* value, const CScriptArray* self) { return self->find(0, value); }

		int FindByRef(const void* value, const CScriptArray* self) { return self->findByRef(0, value); }
	}

	void RegisterScriptArray(asIScriptEngine* engine)
	{
		engine->SetTypeInfoUserDataCleanupCallback(CleanUpCache, CacheKey);
		engine->RegisterObjectType("Array<class T>", 0, asOBJ_REF | asOBJ_GC | asOBJ_TEMPLATE);

		const char* type = "Array<T>";
		engine->RegisterObjectBehaviour(type, asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)",
			asFUNCTION(TemplateCallback), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_FACTORY, "Array<T>@ f(int&in)", asFUNCTION(Factory), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_FACTORY, "Array<T>@ f(int&in, uint length) explicit",
			asFUNCTION(FactoryLength), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_FACTORY, "Array<T>@ f(int&in, uint length, const T &in value)",
			asFUNCTION(FactoryValue), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_LIST_FACTORY, "Array<T>@ f(int&in type, int&in list) {repeat T}",
			asFUNCTION(CScriptArray::ListFactory), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_ADDREF, "void f()", asMETHOD(CScriptArray, AddRef), asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASE, "void f()", asMETHOD(CScriptArray, Release),
			asCALL_THISCALL);

		const auto method = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		method("Array<T> &opAssign(const Array<T>&in)", asMETHOD(CScriptArray, opAssign));
		method("T &opIndex(uint index)", asMETHODPR(CScriptArray, opIndex, (asUINT), void*));
		method("const T &opIndex(uint index) const", asMETHODPR(CScriptArray, opIndex, (asUINT) const, const void*));
		engine->RegisterObjectMethod(type, "Array<T> &opShl(const T&in)", asFUNCTION(ShiftLeft), asCALL_CDECL_OBJLAST);
		method("T& choice()", asMETHOD(CScriptArray, choice));
		method("const T& choice() const", asMETHOD(CScriptArray, choice));
		method("T &front()", asMETHOD(CScriptArray, front));
		method("const T &front() const", asMETHOD(CScriptArray, front));
		method("T &back()", asMETHOD(CScriptArray, back));
		method("const T &back() const", asMETHOD(CScriptArray, back));
		method("uint size() const", asMETHOD(CScriptArray, size));
		method("bool empty() const", asMETHOD(CScriptArray, empty));
		method("bool isEmpty() const", asMETHOD(CScriptArray, empty));
		method("void reserve(uint length)", asMETHOD(CScriptArray, reserve));
		method("void resize(uint length)", asMETHOD(CScriptArray, resize));
		method("void push_front(const T&in)", asMETHOD(CScriptArray, push_front));
		method("void push_back(const T&in)", asMETHOD(CScriptArray, push_back));
		method("void pop_front()", asMETHOD(CScriptArray, pop_front));
		method("void pop_back()", asMETHOD(CScriptArray, pop_back));
		method("void clear()", asMETHOD(CScriptArray, clear));
		method("void insert(uint index, const T&in value)", asMETHODPR(CScriptArray, insertAt, (asUINT, const void*), void));
		method("void insert(uint index, const Array<T>& arr)",
			asMETHODPR(CScriptArray, insertAt, (asUINT, const CScriptArray&), void));
		method("void insertAt(uint index, const T&in value)",
			asMETHODPR(CScriptArray, insertAt, (asUINT, const void*), void));
		method("void insertAt(uint index, const Array<T>& arr)",
			asMETHODPR(CScriptArray, insertAt, (asUINT, const CScriptArray&), void));
		method("void removeAt(uint index)", asMETHOD(CScriptArray, removeAt));
		method("uint count() const", asMETHOD(CScriptArray, size));
		method("void sort()", asMETHODPR(CScriptArray, sortAsc, (), void));
		method("void sortAsc()", asMETHODPR(CScriptArray, sortAsc, (), void));
		method("void sortAsc(uint startAt, uint count)", asMETHODPR(CScriptArray, sortAsc, (asUINT, asUINT), void));
		method("void sortDesc()", asMETHODPR(CScriptArray, sortDesc, (), void));
		method("void sortDesc(uint startAt, uint count)", asMETHODPR(CScriptArray, sortDesc, (asUINT, asUINT), void));
		method("void reverse()", asMETHOD(CScriptArray, reverse));
		engine->RegisterObjectMethod(type, "int find(const T&in if_handle_then_const value) const", asFUNCTION(Find),
			asCALL_CDECL_OBJLAST);
		method("int find(uint startAt, const T&in if_handle_then_const value) const", asMETHOD(CScriptArray, find));
		engine->RegisterObjectMethod(type, "int findByRef(const T&in if_handle_then_const value) const",
			asFUNCTION(FindByRef), asCALL_CDECL_OBJLAST);
		method("int findByRef(uint startAt, const T&in if_handle_then_const value) const",
			asMETHOD(CScriptArray, findByRef));
		method("bool opEquals(const Array<T>&in) const", asMETHOD(CScriptArray, opEquals));

		engine->RegisterFuncdef(
			"bool Array<T>::less(const T&in if_handle_then_const a, const T&in if_handle_then_const b)");
		method("void sort(const less &in, uint startAt = 0, uint count = uint(-1))", asMETHOD(CScriptArray, sort));

		engine->RegisterObjectBehaviour(type, asBEHAVE_GETREFCOUNT, "int f()", asMETHOD(CScriptArray, GetRefCount),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_SETGCFLAG, "void f()", asMETHOD(CScriptArray, SetFlag),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_GETGCFLAG, "bool f()", asMETHOD(CScriptArray, GetFlag),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(CScriptArray, EnumReferences),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASEREFS, "void f(int&in)",
			asMETHOD(CScriptArray, ReleaseAllHandles), asCALL_THISCALL);
	}
}
