// The 2D vertex program: the vertex in scene pixels, mapped to clip space by g_transform.
cbuffer VSConstants2D : register(b0)
{
	float4 g_transform[2];
	float4 g_colorMul;
};

struct VSInput
{
	float2 position : POSITION;
	float2 uv : TEXCOORD0;
	float4 color : COLOR0;
};

struct VSOutput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

VSOutput VS(VSInput input)
{
	VSOutput output;
	output.position = float4(g_transform[0].zw + input.position.x * g_transform[0].xy
		+ input.position.y * g_transform[1].xy, g_transform[1].zw);
	output.color = input.color * g_colorMul;
	output.uv = input.uv;
	return output;
}
