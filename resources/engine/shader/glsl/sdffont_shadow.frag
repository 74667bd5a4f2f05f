#version 410

// Signed-distance-field glyphs (distance in alpha) with a drop shadow g_sdfParam.zw texels away.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

// Coverage of a signed distance, one pixel wide; a flat distance gives 0, 0.5 or 1, never NaN.
float Coverage(float e)
{
	return clamp(e / max(fwidth(e), 1e-6) + 0.5, 0.0, 1.0);
}

void main()
{
	float d = texture(Texture0, UV).a;
	float d2 = texture(Texture0, UV - g_sdfParam.zw / vec2(textureSize(Texture0, 0))).a;
	float text = Coverage(d - 0.5);
	float shadow = Coverage(d2 - 0.5);
	float sBase = shadow * (1.0 - text);
	vec3 rgb = (text == 0.0) ? g_sdfShadowColor.rgb : mix(Color.rgb, g_sdfShadowColor.rgb, sBase);
	float alpha = sBase * g_sdfShadowColor.a + text * Color.a;
	FragColor = vec4(rgb, alpha) + g_colorAdd;
}
