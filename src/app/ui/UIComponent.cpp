/*
 * Defines the constructor, which hands on the root's context, and the destructor.
 */
#include "app/ui/UIComponent.hpp"

namespace Tarnwick
{
	UIComponent::UIComponent(RootContext<UI>& context)
		: RootRef<UI>{ context }
	{}

	UIComponent::~UIComponent() = default;
}
