// The garbage a script leaves when its module goes: the library's collector frees a chain of script objects one
// object per scan of all its objects, so before the discard the host cuts the handles between the objects that die
// with the module (CutGarbageChains). Finding what dies takes a full detection and an index of every script object
// in the collector; a quick look at the module's globals and at the objects of its own classes first tells whether
// there is any link to cut, so that the release of a script that holds none costs no more than the discard.
#include "engine/script/detail/ScriptGarbage.hpp"
#include <algorithm>
#include <angelscript.h>
#include <atomic>
#include <cstddef>
#include <unordered_map>
#include <vector>

using namespace AngelScript;

namespace vlk::detail
{
	namespace
	{
		struct Collected
		{
			asIScriptObject* object = nullptr;

			/// References beyond the collector's own.
			int held = 0;

			/// References from other collected script objects and from the dying module's globals.
			int fromGarbageSide = 0;

			bool alive = false;

			/// Reached from an object whose script destructor may read it.
			bool observed = false;
		};

		/// The script object a variable of `typeId` refers to: `address` is the handle's address for a handle and
		/// the object itself otherwise (as the library hands out property and global addresses).
		asIScriptObject* Referenced(const int typeId, void* address)
		{
			if (!address || !(typeId & asTYPEID_SCRIPTOBJECT))
			{
				return nullptr;
			}
			if (typeId & asTYPEID_OBJHANDLE)
			{
				return *static_cast<asIScriptObject**>(address);
			}
			return static_cast<asIScriptObject*>(address);
		}

		std::atomic<bool> g_cutEnabled{ true };

		bool IsScriptObjectHandle(const int typeId)
		{
			return (typeId & asTYPEID_OBJHANDLE) && (typeId & asTYPEID_SCRIPTOBJECT);
		}

		/// Whether `object` holds a handle to a script object: a link of a chain the cut could take apart.
		bool LinksToScriptObject(asIScriptObject* object)
		{
			for (asUINT p = 0; p < object->GetPropertyCount(); ++p)
			{
				if (IsScriptObjectHandle(object->GetPropertyTypeId(p)) &&
					(*static_cast<void**>(object->GetAddressOfProperty(p)) != nullptr))
				{
					return true;
				}
			}
			return false;
		}

		/// The module's classes (its shared ones among them) with a handle member to a script class, sorted: only
		/// their objects can be links.
		std::vector<const asITypeInfo*> LinkingClasses(asIScriptModule* dying)
		{
			std::vector<const asITypeInfo*> classes;
			for (asUINT i = 0; i < dying->GetObjectTypeCount(); ++i)
			{
				const asITypeInfo* type = dying->GetObjectTypeByIndex(i);
				for (asUINT p = 0; type && (p < type->GetPropertyCount()); ++p)
				{
					int typeId = 0;
					type->GetProperty(p, nullptr, &typeId);
					if (IsScriptObjectHandle(typeId))
					{
						classes.push_back(type);
						break;
					}
				}
			}
			std::sort(classes.begin(), classes.end());
			return classes;
		}

		/// Whether anything that may die with `dying` links script objects: an object a global of the module
		/// refers to, or an object of one of the module's classes, that holds a handle to another. Takes no
		/// reference and leaves the collector alone; walks the collector's objects only when one of the module's
		/// classes can link at all.
		bool ReachesAChain(asIScriptEngine* engine, asIScriptModule* dying)
		{
			if (!dying)
			{
				return false;
			}
			for (asUINT i = 0; i < dying->GetGlobalVarCount(); ++i)
			{
				int typeId = 0;
				dying->GetGlobalVar(i, nullptr, nullptr, &typeId);
				asIScriptObject* object = Referenced(typeId, dying->GetAddressOfGlobalVar(i));
				if (object && LinksToScriptObject(object))
				{
					return true;
				}
			}
			const std::vector<const asITypeInfo*> classes = LinkingClasses(dying);
			if (classes.empty())
			{
				return false;
			}
			void* object = nullptr;
			asITypeInfo* type = nullptr;
			for (asUINT i = 0; engine->GetObjectInGC(i, nullptr, &object, &type) >= 0; ++i)
			{
				if (object && std::binary_search(classes.begin(), classes.end(), type) &&
					LinksToScriptObject(static_cast<asIScriptObject*>(object)))
				{
					return true;
				}
			}
			return false;
		}

		bool HasScriptDestructor(const asITypeInfo* type)
		{
			for (; type; type = type->GetBaseType())
			{
				for (asUINT i = 0; i < type->GetBehaviourCount(); ++i)
				{
					asEBehaviours behaviour{};
					type->GetBehaviourByIndex(i, &behaviour);
					if (behaviour == asBEHAVE_DESTRUCT)
					{
						return true;
					}
				}
			}
			return false;
		}

		class Collection
		{
		public:
			explicit Collection(asIScriptEngine* engine)
			{
				void* object = nullptr;
				asITypeInfo* type = nullptr;
				for (asUINT i = 0; engine->GetObjectInGC(i, nullptr, &object, &type) >= 0; ++i)
				{
					if (object && type && (type->GetFlags() & asOBJ_SCRIPT_OBJECT))
					{
						auto* scriptObject = static_cast<asIScriptObject*>(object);
						// AddRef gives the count with this reference; the collector holds one of the others.
						const int count = scriptObject->AddRef() - 1;
						scriptObject->Release();
						m_index.emplace(scriptObject, m_objects.size());
						m_objects.push_back({ scriptObject, count - 1 });
					}
				}
			}

			[[nodiscard]] bool empty() const noexcept { return m_objects.empty(); }

			void countGlobals(asIScriptModule* module)
			{
				for (asUINT i = 0; module && (i < module->GetGlobalVarCount()); ++i)
				{
					int typeId = 0;
					module->GetGlobalVar(i, nullptr, nullptr, &typeId);
					if (Collected* target = find(Referenced(typeId, module->GetAddressOfGlobalVar(i))))
					{
						++target->fromGarbageSide;
					}
				}
			}

			void countMembers()
			{
				for (Collected& entry : m_objects)
				{
					forEachMember(entry, [](Collected& target, void*) { ++target.fromGarbageSide; });
				}
			}

			/// Everything reachable from an object held from elsewhere stays alive.
			void markAlive()
			{
				std::vector<Collected*> work;
				for (Collected& entry : m_objects)
				{
					if (entry.held > entry.fromGarbageSide)
					{
						work.push_back(&entry);
					}
				}
				spread(work, &Collected::alive);
			}

			void markObserved()
			{
				std::vector<Collected*> work;
				for (Collected& entry : m_objects)
				{
					if (!entry.alive && HasScriptDestructor(entry.object->GetObjectType()))
					{
						work.push_back(&entry);
					}
				}
				spread(work, &Collected::observed);
			}

			void cut()
			{
				for (Collected& entry : m_objects)
				{
					if (entry.alive || entry.observed)
					{
						continue;
					}
					forEachMember(entry, [](Collected& target, void* handle) {
						if (handle && !target.alive)
						{
							*static_cast<void**>(handle) = nullptr;
							// The collector still holds the target, so this never frees it here.
							target.object->Release();
						}
					});
				}
			}

		private:
			std::vector<Collected> m_objects;

			std::unordered_map<const asIScriptObject*, std::size_t> m_index;

			Collected* find(const asIScriptObject* object)
			{
				const auto it = object ? m_index.find(object) : m_index.end();
				return (it != m_index.end()) ? &m_objects[it->second] : nullptr;
			}

			/// Calls `visit(target, handle)` for each member of `entry` that refers to a collected object; `handle`
			/// is the handle's address, or null for a member that is not a handle.
			template <class Visit>
			void forEachMember(const Collected& entry, Visit&& visit)
			{
				asIScriptObject* object = entry.object;
				for (asUINT p = 0; p < object->GetPropertyCount(); ++p)
				{
					const int typeId = object->GetPropertyTypeId(p);
					void* address = object->GetAddressOfProperty(p);
					if (Collected* target = find(Referenced(typeId, address)))
					{
						visit(*target, (typeId & asTYPEID_OBJHANDLE) ? address : nullptr);
					}
				}
			}

			void spread(std::vector<Collected*>& work, bool Collected::*mark)
			{
				for (Collected* entry : work)
				{
					entry->*mark = true;
				}
				while (!work.empty())
				{
					Collected* entry = work.back();
					work.pop_back();
					forEachMember(*entry, [&](Collected& target, void*) {
						if (!(target.*mark))
						{
							target.*mark = true;
							work.push_back(&target);
						}
					});
				}
			}
		};
	}

	void CutGarbageChains(asIScriptEngine* engine, asIScriptModule* dying) noexcept
	{
		if (!engine || !g_cutEnabled.load(std::memory_order_relaxed))
		{
			return;
		}
		try
		{
			if (!ReachesAChain(engine, dying))
			{
				return;
			}
			// A detection the collector left half done holds a reference of its own to each object it looked at;
			// finishing it (without freeing anything) lets the counts below mean what they say.
			engine->GarbageCollect(asGC_FULL_CYCLE | asGC_DETECT_GARBAGE);
			Collection collection{ engine };
			if (collection.empty())
			{
				return;
			}
			collection.countGlobals(dying);
			collection.countMembers();
			collection.markAlive();
			collection.markObserved();
			collection.cut();
		}
		catch (...)
		{
			// Out of memory for the bookkeeping: the collector still frees everything, only more slowly.
		}
	}

	bool SetGarbageChainCutForTest(const bool enabled) noexcept { return g_cutEnabled.exchange(enabled); }
}
