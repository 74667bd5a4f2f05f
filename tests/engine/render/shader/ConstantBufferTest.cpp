/*
 * Checks when a typed constant buffer sends its contents to the detail behind it, and which detail
 * gets chosen. A recording detail keeps a copy of each upload, so the tests can count uploads and
 * read the bytes back. Writable access marks the buffer dirty, update() uploads and clears the
 * mark, and read access leaves the mark alone.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <vector>
#include "engine/render/shader/ConstantBuffer.hpp"
#include "engine/render/2d/Constants2D.hpp"
#include "engine/render/headless/ConstantBufferDetail_Null.hpp"

using namespace vlk;

namespace
{
	/// Keeps every upload's bytes.
	class RecordingDetail : public IConstantBufferDetail
	{
	public:
		std::vector<std::vector<uint8>> uploads;

		bool update(const void* data, const size_t size) override
		{
			// Copies the bytes, since the buffer may be written again after this call and the
			// tests look at earlier uploads later.
			const auto* bytes = static_cast<const uint8*>(data);
			uploads.emplace_back(bytes, bytes + size);
			return true;
		}
	};

	struct Fixture
	{
		// Must stay above cb: members are initialised in declaration order, and cb takes this
		// pointer.
		std::shared_ptr<RecordingDetail> detail = std::make_shared<RecordingDetail>();

		ConstantBuffer<PSConstants2D> cb{ detail };
	};
}

TEST(ConstantBuffers, FreshBufferIsDirtyAndUploadsItsStartContents)
{
	Fixture f;
	EXPECT_TRUE(f.cb.isDirty());
	EXPECT_TRUE(f.cb.update());
	EXPECT_FALSE(f.cb.isDirty());
	ASSERT_EQ(f.detail->uploads.size(), 1u);
	// Five Float4 values of 16 bytes each make 80.
	ASSERT_EQ(f.detail->uploads[0].size(), 80u);
	PSConstants2D uploaded;
	std::memcpy(&uploaded, f.detail->uploads[0].data(), sizeof(uploaded));
	EXPECT_EQ(uploaded.sdfParam, Float4(0.5f, 0.5f, 0, 0));
	EXPECT_EQ(uploaded.sdfShadowColor, Float4(0, 0, 0, 0.5f));
}

TEST(ConstantBuffers, TwoWritesBeforeAnUploadGiveOneUpdate)
{
	Fixture f;
	(void)f.cb.update();
	f.cb->colorAdd = Float4{ 0.1f, 0, 0, 0 };
	f.cb.get().internal = Float4{ 1, 2, 3, 4 };
	EXPECT_TRUE(f.cb.isDirty());
	(void)f.cb.update();
	(void)f.cb.update();
	// Upload 0 holds the start contents and upload 1 holds both writes. The third update() finds
	// the buffer clean and sends nothing.
	ASSERT_EQ(f.detail->uploads.size(), 2u);
	PSConstants2D uploaded;
	std::memcpy(&uploaded, f.detail->uploads[1].data(), sizeof(uploaded));
	EXPECT_EQ(uploaded.colorAdd, Float4(0.1f, 0, 0, 0));
	EXPECT_EQ(uploaded.internal, Float4(1, 2, 3, 4));
}

TEST(ConstantBuffers, ReadAccessLeavesItClean)
{
	Fixture f;
	(void)f.cb.update();
	// The const reference selects the const forms of -> and get(). The same calls on f.cb itself
	// would mark it dirty, which is why read() is used there.
	const ConstantBuffer<PSConstants2D>& view = f.cb;
	EXPECT_EQ(view->colorAdd, Float4(0, 0, 0, 0));
	EXPECT_EQ(view.get().sdfParam.x, 0.5f);
	EXPECT_EQ(f.cb.read().internal, Float4(0, 0, 0, 0));
	EXPECT_FALSE(f.cb.isDirty());
	(void)f.cb.update();
	EXPECT_EQ(f.detail->uploads.size(), 1u);
}

TEST(ConstantBuffers, StorageIsSixteenByteAlignedAndValueInitialised)
{
	for (int i = 0; i < 8; ++i)
	{
		const ConstantBuffer<VSConstants2D> cb{ std::make_shared<ConstantBufferDetail_Null>() };
		EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&cb.read()) % 16, 0u);
		EXPECT_EQ(cb.read().colorMul, Float4(1, 1, 1, 1));
		EXPECT_EQ(cb.read().transform[1], Float4(0, 0, 0, 0));
	}
	// Two transform rows and colorMul, 16 bytes each.
	EXPECT_EQ(ConstantBuffer<VSConstants2D>::Size(), 48u);
}

TEST(ConstantBuffers, CopiesOfTheBaseShareOneDetail)
{
	const auto detail = std::make_shared<RecordingDetail>();
	const ConstantBufferBase a{ detail };
	const ConstantBufferBase b = a;
	const float data[4] = { 1, 2, 3, 4 };
	EXPECT_TRUE(b.update(data, sizeof(data)));
	EXPECT_EQ(detail->uploads.size(), 1u);
	EXPECT_EQ(a._detail(), b._detail());
}

TEST(ConstantBufferFactory, ChoiceByRendererOption)
{
	using detail::ConstantBufferDetailKind;
	struct Case
	{
		uint8 option;
		ConstantBufferDetailKind kind;
	};
	for (const auto& c : { Case{ 0, ConstantBufferDetailKind::OpenGL }, Case{ 1, ConstantBufferDetailKind::Null },
			 Case{ 2, ConstantBufferDetailKind::OpenGL }, Case{ 3, ConstantBufferDetailKind::Direct3D11 },
			 Case{ 4, ConstantBufferDetailKind::Null }, Case{ 255, ConstantBufferDetailKind::Null } })
	{
		EXPECT_EQ(detail::ChooseConstantBufferDetail(c.option), c.kind) << int(c.option);
	}
}

TEST(ConstantBufferFactory, ThisHeadlessExecutableGetsTheNullDetail)
{
	const ConstantBuffer<PSConstants2D> cb;
	EXPECT_NE(dynamic_cast<const ConstantBufferDetail_Null*>(cb.base()._detail().get()), nullptr);
	// Both temporaries live until the comparison is done, so equal addresses could only mean a
	// shared detail, not reused memory.
	EXPECT_NE(ConstantBufferBase{ 16 }._detail(), ConstantBufferBase{ 16 }._detail());
}
