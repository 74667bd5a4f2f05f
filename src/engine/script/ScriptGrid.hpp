// velkor: internal
#pragma once
// The script type Grid<T>: a counted, garbage-collected two-dimensional array, addressed by column and row, of the
// same elements as Array<T> (see ScriptArray.hpp).
#include <angelscript.h>
#include "engine/script/detail/ScriptContainerSupport.hpp"

namespace AngelScript
{
	class CScriptGrid
	{
	public:
		[[nodiscard]] static CScriptGrid* Create(asITypeInfo* type);

		/// width × height new cells (zero, null handles, or default objects).
		[[nodiscard]] static CScriptGrid* Create(asITypeInfo* type, asUINT width, asUINT height);

		/// Every cell assigned from the value at `value`.
		[[nodiscard]] static CScriptGrid* Create(asITypeInfo* type, asUINT width, asUINT height, const void* value);

		/// From the library's list of rows: a 32-bit row count, then per row a 32-bit cell count and the cells,
		/// the next row at the next 4-byte boundary.
		[[nodiscard]] static CScriptGrid* ListFactory(asITypeInfo* type, void* list);

		CScriptGrid(const CScriptGrid&) = delete;
		CScriptGrid& operator=(const CScriptGrid&) = delete;

		void AddRef() const;

		void Release() const;

		[[nodiscard]] asITypeInfo* GetGridObjectType() const noexcept { return m_type; }

		[[nodiscard]] asUINT width() const noexcept;

		[[nodiscard]] asUINT height() const noexcept;

		/// The cell at (column, row); null with "Index out of bounds".
		[[nodiscard]] void* opIndex(asUINT x, asUINT y);

		[[nodiscard]] const void* opIndex(asUINT x, asUINT y) const;

		/// A new width × height grid keeping the cells of the top-left region both share.
		void resize(asUINT width, asUINT height);

		void fill(const void* value);

		[[nodiscard]] int GetRefCount() const noexcept { return m_refCount; }

		void SetFlag() noexcept { m_gcFlag = true; }

		[[nodiscard]] bool GetFlag() const noexcept { return m_gcFlag; }

		void EnumReferences(asIScriptEngine* engine);

		void ReleaseAllHandles(asIScriptEngine* engine);

	private:
		struct Buffer;

		CScriptGrid(asITypeInfo* type, asUINT width, asUINT height, const void* value, void* list);

		virtual ~CScriptGrid();

		[[nodiscard]] static CScriptGrid* Make(asITypeInfo* type, asUINT width, asUINT height, const void* value,
			void* list);

		/// A buffer of new cells (or of zeros); null (with the exception) when too large or out of memory.
		[[nodiscard]] Buffer* makeBuffer(asUINT width, asUINT height, bool construct) const;

		void destroyBuffer(Buffer* buffer) const;

		[[nodiscard]] std::byte* cell(const Buffer* buffer, asUINT x, asUINT y) const noexcept;

		mutable int m_refCount = 1;

		mutable bool m_gcFlag = false;

		asITypeInfo* m_type = nullptr;

		Buffer* m_buffer = nullptr;

		int m_elementSize = 0;

		int m_subTypeId = 0;

		vlk::detail::ContainerElements m_elements;
	};

	/// Registers Grid<class T> with its behaviours, methods and the collector behaviours.
	void RegisterScriptGrid(asIScriptEngine* engine);
}
