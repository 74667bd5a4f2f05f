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
		if ((&other == this) || (other.m_type != m_type))
		{
			return *this;
		}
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
		return has_value() ? ContainerElements{ m_type }.element(m_block->storage) : fallback;
	}

	void OptionalValueBox::reset()
	{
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

	// ---- registration ----

	namespace
	{
		bool TemplateCallback(asITypeInfo* type, bool& dontGarbageCollect)
		{
			return AcceptContainerSubtype(type, dontGarbageCollect, "Optional");
		}

		void ConstructEmpty(asITypeInfo* type, void* self) { new (self) OptionalValueBox(type); }

		void ConstructWith(asITypeInfo* type, const void* value, void* self) { new (self) OptionalValueBox(type, value); }

		void ConstructFromNone(asITypeInfo* type, ScriptNoneArgument, void* self) { new (self) OptionalValueBox(type); }

		void DestroyBox(OptionalValueBox* self) { self->~OptionalValueBox(); }
	}

	void RegisterScriptOptional(asIScriptEngine* engine)
	{
		const char* type = "Optional<T>";
		engine->RegisterObjectBehaviour(type, asBEHAVE_TEMPLATE_CALLBACK, "bool f(int32& in, bool& out)",
			asFUNCTION(TemplateCallback), asCALL_CDECL);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(int32& in)", asFUNCTION(ConstructEmpty),
			asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(int32& in, const T& in value)",
			asFUNCTION(ConstructWith), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_CONSTRUCT, "void f(int32& in, None_t)",
			asFUNCTION(ConstructFromNone), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(type, asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestroyBox), asCALL_CDECL_OBJLAST);

		const auto method = [engine, type](const char* declaration, const asSFuncPtr& function) {
			engine->RegisterObjectMethod(type, declaration, function, asCALL_THISCALL);
		};
		method("Optional<T>& opAssign(const Optional<T>& in)",
			asMETHODPR(OptionalValueBox, opAssign, (const OptionalValueBox&), OptionalValueBox&));
		method("Optional<T>& opAssign(const T& in)", asMETHODPR(OptionalValueBox, opAssign, (const void*), OptionalValueBox&));
		method("Optional<T>& opAssign(None_t)", asMETHOD(OptionalValueBox, assignNone));
		method("bool opEquals(None_t) const", asMETHOD(OptionalValueBox, equalsNone));
		method("T& value()", asMETHODPR(OptionalValueBox, value, (), void*));
		method("const T& value() const", asMETHODPR(OptionalValueBox, value, () const, const void*));
		method("const T& value_or(const T& in value) const", asMETHOD(OptionalValueBox, value_or));
		method("bool opImplConv() const", asMETHOD(OptionalValueBox, opImplConv));
		method("bool has_value() const", asMETHOD(OptionalValueBox, has_value));
		method("void reset()", asMETHODPR(OptionalValueBox, reset, (), void));
		method("void reset(const T& in value)", asMETHODPR(OptionalValueBox, reset, (const void*), void));
	}
}
