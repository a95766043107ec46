public class Main {
    public static void main(String[] args) {
        int cоunt = 0;
        count++;
        System.out.println(count);
    }
}
