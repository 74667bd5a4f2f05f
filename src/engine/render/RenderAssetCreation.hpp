#pragma once
#include <utility>

namespace vlk::detail
{
	/// Declared again here so the counting wrapper does not need the whole handle template; see AssetHandle.hpp.
	void ReportAssetCreation() noexcept;

	/// The texture and shader handles count every creation at the asset monitor, a failed one (ID 0) too; the
	/// asset framework itself counts only issued IDs, so the failed case is counted here.
	template <class CreateFunction>
	[[nodiscard]] auto CountEveryCreation(CreateFunction&& create)
	{
		return [create = std::forward<CreateFunction>(create)](auto& owner) {
			const auto id = create(owner);
			if (id == 0)
			{
				ReportAssetCreation();
			}
			return id;
		};
	}
}
