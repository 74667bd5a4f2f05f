/*
 * Gives each asset its own shared detail block, which starts Uninitialized and untagged.
 */
#include "engine/core/engine/IAsset.hpp"

namespace vlk
{
	IAsset::IAsset()
		: m_detail{ std::make_shared<IAssetDetail>() }
	{}

	// Delegating first is what makes m_detail valid here, so the tags can be copied straight into
	// it.
	IAsset::IAsset(const Array<String>& tags)
		: IAsset{}
	{
		m_detail->tags = tags;
	}

	IAsset::~IAsset() = default;
}
