// What the script containers share: the allocation pair of Array<T>, Grid<T> and Optional<T> (the library's own
// allocator, which a test can make fail), the subtype check of the Array and Grid template callbacks, and the element
// slots all three keep their values in. It runs inside the library's calls into a container, on the script's thread.
// An object that cannot be made leaves its slot null (and the slots after it), which Array's and Grid's opIndex
// then report as a null pointer access.
#include "engine/script/detail/ScriptContainerSupport.hpp"
#include <atomic>
#include <cstring>

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		std::atomic<bool> g_failAllocations{ false };

		[[nodiscard]] bool HasDefaultConstructor(const asITypeInfo* type)
		{
			for (asUINT i = 0; i < type->GetBehaviourCount(); ++i)
			{
				asEBehaviours kind{};
				const asIScriptFunction* function = type->GetBehaviourByIndex(i, &kind);
				if ((kind == asBEHAVE_CONSTRUCT) && (function->GetParamCount() == 0))
				{
					return true;
				}
			}
			return false;
		}

		[[nodiscard]] bool HasDefaultFactory(const asITypeInfo* type)
		{
			for (asUINT i = 0; i < type->GetFactoryCount(); ++i)
			{
				if (type->GetFactoryByIndex(i)->GetParamCount() == 0)
				{
					return true;
				}
			}
			return false;
		}
	}

	void* AllocateContainerMemory(const std::size_t bytes) noexcept
	{
		return g_failAllocations.load() ? nullptr : asAllocMem(bytes);
	}

	void FreeContainerMemory(void* memory) noexcept
	{
		if (memory)
		{
			asFreeMem(memory);
		}
	}

	void SetContainerAllocationFailureForTest(const bool fail) noexcept { g_failAllocations = fail; }

	bool AcceptContainerSubtype(asITypeInfo* type, bool& dontGarbageCollect, const char* section)
	{
		const int typeId = type->GetSubTypeId();
		if (typeId == asTYPEID_VOID)
		{
			return false;
		}
		asIScriptEngine* engine = type->GetEngine();
		if ((typeId & asTYPEID_OBJHANDLE) != 0)
		{
			const asDWORD flags = engine->GetTypeInfoById(typeId)->GetFlags();
			// A handle can close a cycle only to a collected type or to a script class that may be derived from.
			if (((flags & asOBJ_GC) == 0) && (((flags & asOBJ_SCRIPT_OBJECT) == 0) || ((flags & asOBJ_NOINHERIT) != 0)))
			{
				dontGarbageCollect = true;
			}
			return true;
		}
		if ((typeId & asTYPEID_MASK_OBJECT) == 0)
		{
			// Primitives and enums.
			dontGarbageCollect = true;
			return true;
		}

		const asITypeInfo* subType = engine->GetTypeInfoById(typeId);
		const asDWORD flags = subType->GetFlags();
		if (((flags & asOBJ_VALUE) != 0) && ((flags & asOBJ_POD) == 0) && !HasDefaultConstructor(subType))
		{
			engine->WriteMessage(section, 0, 0, asMSGTYPE_ERROR, "The subtype has no default constructor");
			return false;
		}
		if (((flags & asOBJ_REF) != 0) &&
			((engine->GetEngineProperty(asEP_DISALLOW_VALUE_ASSIGN_FOR_REF_TYPE) != 0) || !HasDefaultFactory(subType)))
		{
			engine->WriteMessage(section, 0, 0, asMSGTYPE_ERROR, "The subtype has no default factory");
			return false;
		}
		if ((flags & asOBJ_GC) == 0)
		{
			dontGarbageCollect = true;
		}
		return true;
	}

	ContainerElements::ContainerElements(asITypeInfo* containerType) noexcept
		: m_engine{ containerType->GetEngine() },
		  m_subTypeId{ containerType->GetSubTypeId() }
	{
		m_isHandle = (m_subTypeId & asTYPEID_OBJHANDLE) != 0;
		m_isObject = !m_isHandle && ((m_subTypeId & asTYPEID_MASK_OBJECT) != 0);
		if (holdsPointers())
		{
			m_subType = containerType->GetSubType();
			m_slotSize = static_cast<int32>(sizeof(void*));
			// Plain values without a constructor come from the library uninitialised: they are zeroed.
			m_zeroObjects = m_isObject && ((m_subType->GetFlags() & asOBJ_POD) != 0) && !HasDefaultConstructor(m_subType);
		}
		else
		{
			m_slotSize = m_engine->GetSizeOfPrimitiveType(m_subTypeId);
		}
	}

	void ContainerElements::construct(std::byte* slots, const uint64 count) const
	{
		if (!m_isObject)
		{
			std::memset(slots, 0, static_cast<std::size_t>(count * static_cast<uint64>(m_slotSize)));
			return;
		}
		for (uint64 i = 0; i < count; ++i)
		{
			void* object = m_engine->CreateScriptObject(m_subType);
			if (!object)
			{
				std::memset(slots + (i * sizeof(void*)), 0, static_cast<std::size_t>((count - i) * sizeof(void*)));
				return;
			}
			if (m_zeroObjects)
			{
				std::memset(object, 0, static_cast<std::size_t>(m_subType->GetSize()));
			}
			std::memcpy(slots + (i * sizeof(void*)), &object, sizeof(void*));
		}
	}

	void ContainerElements::destroy(std::byte* slots, const uint64 count) const
	{
		if (!holdsPointers())
		{
			return;
		}
		for (uint64 i = 0; i < count; ++i)
		{
			void* object = nullptr;
			std::memcpy(&object, slots + (i * sizeof(void*)), sizeof(void*));
			if (object)
			{
				m_engine->ReleaseScriptObject(object, m_subType);
			}
		}
	}

	void ContainerElements::enumReferences(const std::byte* slots, const uint64 count) const
	{
		if (!holdsPointers())
		{
			return;
		}
		const asDWORD flags = m_subType->GetFlags();
		for (uint64 i = 0; i < count; ++i)
		{
			void* object = nullptr;
			std::memcpy(&object, slots + (i * sizeof(void*)), sizeof(void*));
			if (!object)
			{
				continue;
			}
			if ((flags & asOBJ_REF) != 0)
			{
				m_engine->GCEnumCallback(object);
			}
			else if (((flags & asOBJ_VALUE) != 0) && ((flags & asOBJ_GC) != 0))
			{
				m_engine->ForwardGCEnumReferences(object, m_subType);
			}
		}
	}

	void ContainerElements::assign(std::byte* slot, const void* value) const
	{
		if (m_isObject)
		{
			void* object = nullptr;
			std::memcpy(&object, slot, sizeof(void*));
			if (object && value)
			{
				m_engine->AssignScriptObject(object, const_cast<void*>(value), m_subType);
			}
		}
		else if (m_isHandle)
		{
			// The new object gains its reference before the old one loses its own: both may be the same.
			void* incoming = nullptr;
			std::memcpy(&incoming, value, sizeof(void*));
			void* old = nullptr;
			std::memcpy(&old, slot, sizeof(void*));
			if (incoming)
			{
				m_engine->AddRefScriptObject(incoming, m_subType);
			}
			std::memcpy(slot, &incoming, sizeof(void*));
			if (old)
			{
				m_engine->ReleaseScriptObject(old, m_subType);
			}
		}
		else
		{
			std::memmove(slot, value, static_cast<std::size_t>(m_slotSize));
		}
	}
}
