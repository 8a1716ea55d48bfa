AppText {
    fontSize: Theme.headingSize
    font.family: Theme.headingFont
    font.bold: true
}
