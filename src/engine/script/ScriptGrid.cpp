// Grid<T> for scripts, registered into each script engine by RegisterScriptGrid from the host's registration table.
// The cells lie row after row in one block from the library's allocator, after a width-and-height header and before
// 8 zeroed bytes, as the slots Array<T> uses (see ScriptArray.cpp). A grid never moves cells in place: resize makes a
// new block and assigns the kept cells into it, and a resize that fails leaves the grid as it was. Failures set the
// script exception ("Index out of bounds", "Too large grid size", "Out of memory") instead of throwing.
#include "engine/script/ScriptGrid.hpp"
#include <algorithm>
#include <cstring>
#include <new>
#include "engine/script/detail/BindingHelpers.hpp"

using vlk::uint64;
using vlk::detail::AllocateContainerMemory;
using vlk::detail::FreeContainerMemory;
using vlk::detail::SetScriptException;

namespace AngelScript
{
	namespace
	{
		/// Width and height, then the cells row by row, 8-byte aligned.
		constexpr std::size_t HeaderBytes = 8;

		/// Spare bytes after the last cell: the library reads some values in whole words.
		constexpr std::size_t TailBytes = 8;
	}

	struct CScriptGrid::Buffer
	{
		asDWORD width;

		asDWORD height;
	};

	CScriptGrid* CScriptGrid::Make(asITypeInfo* type, const asUINT width, const asUINT height, const void* value,
		void* list)
	{
		void* memory = AllocateContainerMemory(sizeof(CScriptGrid));
		if (!memory)
		{
			SetScriptException("Out of memory");
			return nullptr;
		}
		auto* made = new (memory) CScriptGrid(type, width, height, value, list);
		// The library must not receive an object from a factory that raised an exception (it asserts on it).
		if (asIScriptContext* context = asGetActiveContext(); context && (context->GetState() == asEXECUTION_EXCEPTION))
		{
			made->Release();
			return nullptr;
		}
		return made;
	}

	CScriptGrid* CScriptGrid::Create(asITypeInfo* type) { return Make(type, 0, 0, nullptr, nullptr); }

	CScriptGrid* CScriptGrid::Create(asITypeInfo* type, const asUINT width, const asUINT height)
	{
		return Make(type, width, height, nullptr, nullptr);
	}

	CScriptGrid* CScriptGrid::Create(asITypeInfo* type, const asUINT width, const asUINT height, const void* value)
	{
		return Make(type, width, height, value, nullptr);
	}

	CScriptGrid* CScriptGrid::ListFactory(asITypeInfo* type, void* list) { return Make(type, 0, 0, nullptr, list); }

	CScriptGrid::CScriptGrid(asITypeInfo* type, asUINT width, asUINT height, const void* value, void* list)
		: m_type{ type },
		  m_elements{ type }
	{
		m_type->AddRef();
		m_subTypeId = m_elements.subTypeId();
		m_elementSize = m_elements.slotSize();
		auto* rows = static_cast<std::byte*>(list);
		if (list)
		{
			std::memcpy(&height, rows, sizeof(asUINT));
			width = 0;
			if (height != 0)
			{
				std::memcpy(&width, rows + sizeof(asUINT), sizeof(asUINT));
			}
		}
		// Cells a list fills with its own pointers are made empty, not as new objects.
		const bool takesPointers = list &&
			(m_elements.isHandle() || (m_elements.isObject() && ((m_elements.subType()->GetFlags() & asOBJ_REF) != 0)));
		m_buffer = makeBuffer(width, height, !takesPointers);
		if (!m_buffer)
		{
			return;
		}
		if (list)
		{
			// In the list a cell of a primitive or value type is the value itself, of a handle or reference type a
			// pointer; each row is a 32-bit cell count and its cells, the next row at the next 4-byte boundary.
			const std::size_t cellBytes = (m_elements.isObject() && !takesPointers)
				? static_cast<std::size_t>(m_elements.subType()->GetSize())
				: static_cast<std::size_t>(m_elementSize);
			std::byte* row = rows + sizeof(asUINT);
			for (asUINT y = 0; y < height; ++y)
			{
				std::byte* cells = row + sizeof(asUINT);
				if (!m_elements.holdsPointers() || takesPointers)
				{
					// The grid takes the list's references over; the list must not release them.
					std::memcpy(cell(m_buffer, 0, y), cells, width * cellBytes);
					if (takesPointers)
					{
						std::memset(cells, 0, width * cellBytes);
					}
				}
				else
				{
					for (asUINT x = 0; x < width; ++x)
					{
						m_elements.assign(cell(m_buffer, x, y), cells + (x * cellBytes));
					}
				}
				const std::size_t used = sizeof(asUINT) + (width * cellBytes);
				row += (used + 3) & ~static_cast<std::size_t>(3);
			}
		}
		else if (value)
		{
			fill(value);
		}
		if ((m_type->GetFlags() & asOBJ_GC) != 0)
		{
			m_type->GetEngine()->NotifyGarbageCollectorOfNewObject(this, m_type);
		}
	}

	CScriptGrid::~CScriptGrid()
	{
		destroyBuffer(m_buffer);
		m_type->Release();
	}

	void CScriptGrid::AddRef() const
	{
		m_gcFlag = false;
		asAtomicInc(m_refCount);
	}

	void CScriptGrid::Release() const
	{
		m_gcFlag = false;
		if (asAtomicDec(m_refCount) == 0)
		{
			auto* self = const_cast<CScriptGrid*>(this);
			self->~CScriptGrid();
			FreeContainerMemory(self);
		}
	}

	CScriptGrid::Buffer* CScriptGrid::makeBuffer(const asUINT width, const asUINT height, const bool construct) const
	{
		const uint64 cells = static_cast<uint64>(width) * height;
		if (cells > vlk::detail::MaxContainerElements(m_elementSize))
		{
			SetScriptException("Too large grid size");
			return nullptr;
		}
		const uint64 bytes = HeaderBytes + (cells * static_cast<uint64>(m_elementSize)) + TailBytes;
		auto* buffer = static_cast<Buffer*>(AllocateContainerMemory(static_cast<std::size_t>(bytes)));
		if (!buffer)
		{
			SetScriptException("Out of memory");
			return nullptr;
		}
		buffer->width = width;
		buffer->height = height;
		std::memset(reinterpret_cast<std::byte*>(buffer) + bytes - TailBytes, 0, TailBytes);
		if (construct)
		{
			m_elements.construct(cell(buffer, 0, 0), cells);
		}
		else
		{
			std::memset(cell(buffer, 0, 0), 0, static_cast<std::size_t>(cells * static_cast<uint64>(m_elementSize)));
		}
		return buffer;
	}

	void CScriptGrid::destroyBuffer(Buffer* buffer) const
	{
		if (buffer)
		{
			m_elements.destroy(cell(buffer, 0, 0), static_cast<uint64>(buffer->width) * buffer->height);
			FreeContainerMemory(buffer);
		}
	}

	std::byte* CScriptGrid::cell(const Buffer* buffer, const asUINT x, const asUINT y) const noexcept
	{
		const uint64 index = x + (static_cast<uint64>(y) * buffer->width);
		return reinterpret_cast<std::byte*>(const_cast<Buffer*>(buffer)) + HeaderBytes +
			static_cast<std::size_t>(index * static_cast<uint64>(m_elementSize));
	}

	asUINT CScriptGrid::width() const noexcept { return m_buffer ? m_buffer->width : 0; }

	asUINT CScriptGrid::height() const noexcept { return m_buffer ? m_buffer->height : 0; }

	void* CScriptGrid::opIndex(const asUINT x, const asUINT y)
	{
		if (!m_buffer || (x >= m_buffer->width) || (y >= m_buffer->height))
		{
			SetScriptException("Index out of bounds");
			return nullptr;
		}
		void* element = m_elements.element(cell(m_buffer, x, y));
		if (!element)
		{
			SetScriptException("Null pointer access");
		}
		return element;
	}

	const void* CScriptGrid::opIndex(const asUINT x, const asUINT y) const
	{
		return const_cast<CScriptGrid*>(this)->opIndex(x, y);
	}

	void CScriptGrid::resize(const asUINT width, const asUINT height)
	{
		Buffer* buffer = makeBuffer(width, height, true);
		if (!buffer)
		{
			return;
		}
		if (m_buffer)
		{
			const asUINT keptWidth = std::min(width, m_buffer->width);
			const asUINT keptHeight = std::min(height, m_buffer->height);
			for (asUINT y = 0; y < keptHeight; ++y)
			{
				for (asUINT x = 0; x < keptWidth; ++x)
				{
					m_elements.assign(cell(buffer, x, y), m_elements.element(cell(m_buffer, x, y)));
				}
			}
		}
		destroyBuffer(m_buffer);
		m_buffer = buffer;
	}

	void CScriptGrid::fill(const void* value)
	{
		if (!m_buffer)
		{
			return;
		}
		for (asUINT y = 0; y < m_buffer->height; ++y)
		{
			for (asUINT x = 0; x < m_buffer->width; ++x)
			{
				m_elements.assign(cell(m_buffer, x, y), value);
			}
		}
	}

	void CScriptGrid::EnumReferences(asIScriptEngine*)
	{
		if (m_buffer)
		{
			m_elements.enumReferences(cell(m_buffer, 0, 0), static_cast<uint64>(m_buffer->width) * m_buffer->height);
		}
	}

	void CScriptGrid::ReleaseAllHandles(asIScriptEngine*)
	{
		destroyBuffer(m_buffer);
		m_buffer = nullptr;
	}

	namespace
	{
		bool TemplateCallback(asITypeInfo* type, bool& dontGarbageCollect)
		{
			// The grid's messages name the section in lower case.
			return vlk::detail::AcceptContainerSubtype(type, dontGarbageCollect, "array");
		}

		CScriptGrid* Factory(asITypeInfo* type) { return CScriptGrid::Create(type); }

		CScriptGrid* FactorySize(asITypeInfo* type, const asUINT width, const asUINT height)
		{
			return CScriptGrid::Create(type, width, height);
		}

		CScriptGrid* FactoryValue(asITypeInfo* type, const asUINT width, const asUINT height, const void* value)
		{
			return CScriptGrid::Create(type, width, height, value);
		}
	}

	void RegisterScriptGrid(asIScriptEngine* engine)
	{
		engine->RegisterObjectType("Grid<class T>", 0, asOBJ_REF | asOBJ_GC | asOBJ_TEMPLATE);
		const char* type = "Grid<T>";
		engine->RegisterObjectBehaviour(type, asBEHAVE_TEMPLATE_CALLBACK, "bool f(int&in, bool&out)",
			asFUNCTION(TemplateCallback), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_FACTORY, "Grid<T>@ f(int&in)", asFUNCTION(Factory), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_FACTORY, "Grid<T>@ f(int&in, uint, uint)", asFUNCTION(FactorySize),
			asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_FACTORY, "Grid<T>@ f(int&in, uint, uint, const T &in)",
			asFUNCTION(FactoryValue), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_LIST_FACTORY,
			"Grid<T>@ f(int&in type, int&in list) {repeat {repeat_same T}}", asFUNCTION(CScriptGrid::ListFactory),
			asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_ADDREF, "void f()", asMETHOD(CScriptGrid, AddRef), asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASE, "void f()", asMETHOD(CScriptGrid, Release), asCALL_THISCALL);

		engine->RegisterObjectMethod(type, "T &opIndex(uint, uint)",
			asMETHODPR(CScriptGrid, opIndex, (asUINT, asUINT), void*), asCALL_THISCALL);
		engine->RegisterObjectMethod(type, "const T &opIndex(uint, uint) const",
			asMETHODPR(CScriptGrid, opIndex, (asUINT, asUINT) const, const void*), asCALL_THISCALL);
		engine->RegisterObjectMethod(type, "void resize(uint width, uint height)", asMETHOD(CScriptGrid, resize),
			asCALL_THISCALL);
		engine->RegisterObjectMethod(type, "uint width() const", asMETHOD(CScriptGrid, width), asCALL_THISCALL);
		engine->RegisterObjectMethod(type, "uint height() const", asMETHOD(CScriptGrid, height), asCALL_THISCALL);
		engine->RegisterObjectMethod(type, "void fill(const T& in)", asMETHOD(CScriptGrid, fill), asCALL_THISCALL);

		engine->RegisterObjectBehaviour(type, asBEHAVE_GETREFCOUNT, "int f()", asMETHOD(CScriptGrid, GetRefCount),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_SETGCFLAG, "void f()", asMETHOD(CScriptGrid, SetFlag),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_GETGCFLAG, "bool f()", asMETHOD(CScriptGrid, GetFlag),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_ENUMREFS, "void f(int&in)", asMETHOD(CScriptGrid, EnumReferences),
			asCALL_THISCALL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_RELEASEREFS, "void f(int&in)",
			asMETHOD(CScriptGrid, ReleaseAllHandles), asCALL_THISCALL);
	}
}
