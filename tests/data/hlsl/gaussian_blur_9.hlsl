// Separable Gaussian blur, 9 taps through linear sampling: g_pixelSize is the texel step, g_direction the axis.
cbuffer PSConstants2D : register(b0)
{
	float4 g_colorAdd;
	float4 g_sdfParam;
	float4 g_sdfOutlineColor;
	float4 g_sdfShadowColor;
	float2 g_pixelSize;
	float2 g_direction;
};

Texture2D g_texture0 : register(t0);
SamplerState g_sampler0 : register(s0);

struct PSInput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

float4 PS(PSInput input) : SV_TARGET
{
	const float2 texelStep = g_direction * g_pixelSize;
	float4 sum = g_texture0.Sample(g_sampler0, input.uv) * 0.227027027027027;
	sum += (g_texture0.Sample(g_sampler0, input.uv + 1.38461538461538 * texelStep)
		+ g_texture0.Sample(g_sampler0, input.uv - 1.38461538461538 * texelStep)) * 0.316216216216216;
	sum += (g_texture0.Sample(g_sampler0, input.uv + 3.23076923076923 * texelStep)
		+ g_texture0.Sample(g_sampler0, input.uv - 3.23076923076923 * texelStep)) * 0.070270270270270;
	return sum;
}
